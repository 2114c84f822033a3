#include "modules/common/view/orcs/OrcsBonusGame.h"

#include <array>

#include "modules/common/view/orcs/OrcsBonusChest.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> OrcsBonusGame::makeItem(std::uint32_t) { return std::make_shared<OrcsBonusChest>(); }

vp::Point OrcsBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kAt{{{126, 423}, {273, 443}, {421, 466}, {583, 443}, {727, 423}}};
    return kAt[index];
}

void OrcsBonusGame::prepareSkin() {
    eyes_ = skin()->getChild<vp::MovieClip>("mcOrcEyes");
    if (eyes_) {
        vp::killTweensOf(*eyes_);
        eyes_->setAlpha(0);
    }
}

void OrcsBonusGame::playLooseSound() {
    ThemedBonusGame::playLooseSound();
    if (eyes_) steps().adopt(vp::tween(*eyes_, kEyesFade, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

void OrcsBonusGame::destroy() {
    if (eyes_) vp::killTweensOf(*eyes_);
    ThemedBonusGame::destroy();
}

}  // namespace velmar
