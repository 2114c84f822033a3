/*
 * Supplies the base game with its items and their places, and drives one child of the skin:
 * prepareSkin hides it and playLooseSound fades it in with a tween handed to steps(). The child is
 * looked up by name each time, and a skin without it skips both.
 */
#include "modules/common/view/gangsta/GangstaBonusGame.h"

#include <array>

#include "modules/common/view/gangsta/GangstaBonusItem.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> GangstaBonusGame::makeItem(std::uint32_t) { return std::make_shared<GangstaBonusItem>(); }

vp::Point GangstaBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kPlaces{{{125, 495}, {282, 470}, {420, 458}, {554, 481}, {693, 496}}};
    return kPlaces[index];
}

std::shared_ptr<vp::DisplayObject> GangstaBonusGame::siren() const { return _skin ? _skin->getChildByName(kSirenName) : nullptr; }

void GangstaBonusGame::prepareSkin() {
    if (auto s = siren()) {
        // A fade still running would raise the alpha again after it is set to 0.
        vp::killTweensOf(*s);
        s->setAlpha(0);
    }
}

void GangstaBonusGame::playLooseSound() {
    ThemedBonusGame::playLooseSound();
    if (auto s = siren()) steps().adopt(vp::tween(*s, kSirenFadeSeconds, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

}  // namespace velmar
