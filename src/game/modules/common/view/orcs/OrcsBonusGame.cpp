/*
 * Borrows a clip from the assets movie for each chest and handles the skin's eyes clip. initItem
 * finds the clip by name, passes it to the chest and reports whether it was there. prepareSkin
 * keeps the eyes and hides them, playLooseSound fades them in, and destroy ends that fade.
 */
#include "modules/common/view/orcs/OrcsBonusGame.h"

#include <array>

#include "modules/common/view/orcs/OrcsBonusChest.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"
#include "utils/AssetGetter.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> OrcsBonusGame::makeItem(std::uint32_t) { return std::make_shared<OrcsBonusChest>(); }

bool OrcsBonusGame::initItem(const std::shared_ptr<ThemedBonusItem>& item, const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup,
                             std::uint32_t index) {
    const std::string name = OrcsBonusChest::clipNameFor(index);
    auto clip = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(slotAssetsGroup, name));
    if (clip) {
        clip->gotoAndStop(1);
    } else {
        vp::Logger("OrcsBonusGame").warn("the assets movie has no clip {}", name);
    }
    // Called even with a null clip, so that the chest still gets its index.
    std::static_pointer_cast<OrcsBonusChest>(item)->initInstance(clip, index);
    return clip != nullptr;
}

vp::Point OrcsBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kAt{{{126, 423}, {273, 443}, {421, 466}, {583, 443}, {727, 423}}};
    return kAt[index];
}

void OrcsBonusGame::prepareSkin() {
    // Null when the skin has no such clip, so each later use tests eyes_ first.
    eyes_ = skin()->getChild<vp::MovieClip>("mcOrcEyes");
    if (eyes_) {
        // A fade still running would bring the eyes back after the alpha is set to 0.
        vp::killTweensOf(*eyes_);
        eyes_->setAlpha(0);
    }
}

void OrcsBonusGame::playLooseSound() {
    ThemedBonusGame::playLooseSound();
    if (eyes_) steps().adopt(vp::tween(*eyes_, kEyesFade, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

void OrcsBonusGame::destroy() {
    // Ends the fade before the base teardown, so that it no longer changes the clip.
    if (eyes_) vp::killTweensOf(*eyes_);
    ThemedBonusGame::destroy();
}

}  // namespace velmar
