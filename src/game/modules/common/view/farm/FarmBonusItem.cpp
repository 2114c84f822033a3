/*
 * Drives an item through two nested clips: the outer frame selects the round's look, and a label
 * on the round clip selects the state. setStep starts a round with a held intro, a delayed play
 * and then a hover re-check in ready, while results and hovers switch the label directly.
 */
#include "modules/common/view/farm/FarmBonusItem.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/RandomSource.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace velmar {

FarmBonusItem::FarmBonusItem(std::shared_ptr<vp::MovieClip> clip) { _skin = std::move(clip); }

FarmBonusItem::~FarmBonusItem() = default;

bool FarmBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>&, std::uint32_t itemId) {
    _itemId = itemId + 1;
    if (!_skin) return false;
    _skin->setUseHandCursor(true);
    _skin->setMouseChildren(false);
    for (const char* type : {vp::PointerEvent::CLICK, vp::PointerEvent::OVER, vp::PointerEvent::OUT}) {
        clipListeners_ += _skin->addEventListener(type, [this](vp::Event& e) {
            // The clip is not a child of this wrapper, so its events would not bubble here; a copy
            // is sent on instead.
            auto again = e.clone();
            dispatchEvent(*again);
        });
    }
    return true;
}

// Looked up afresh on each call, because a change of frame can put another child in place.
std::shared_ptr<vp::MovieClip> FarmBonusItem::roundSkin() const {
    return _skin && _skin->numChildren() > 0 ? std::dynamic_pointer_cast<vp::MovieClip>(_skin->getChildAt(0)) : nullptr;
}

std::shared_ptr<vp::MovieClip> FarmBonusItem::stateSkin() const {
    auto round = roundSkin();
    return round && round->numChildren() > 0 ? std::dynamic_pointer_cast<vp::MovieClip>(round->getChildAt(0)) : nullptr;
}

void FarmBonusItem::showState(const char* label) {
    if (auto round = roundSkin()) round->gotoAndStop(label);
}

void FarmBonusItem::setStep(std::uint32_t step) {
    // Drops what the last round still had scheduled, so an old intro or re-check cannot touch the
    // new look.
    tasks().cancelAll();
    picked_ = false;
    if (!_skin) return;
    _skin->gotoAndStop(static_cast<int>(std::clamp<std::uint32_t>(step, 1, 5)));
    showState("start");
    if (auto intro = stateSkin()) intro->stop();
    const double turn = (static_cast<double>(_itemId) - 1) * kIntroStagger;
    tasks().callLater(turn, [this] {
        if (auto intro = stateSkin()) intro->play();
        // Item 1 plays at 0 s and is checked 2.5 s later; item 5 plays at 1.2 s and is checked at
        // 1.7 s.
        tasks().callLater((6 - static_cast<double>(_itemId)) * kReadyStep, [this] { ready(); });
    });
}

void FarmBonusItem::ready() {
    if (picked_ || !_skin) return;
    const vp::Stage* stage = _skin->stage();
    if (!stage) return;
    setOverState(_skin->hitTestPoint(stage->pointer().x, stage->pointer().y));
}

void FarmBonusItem::setResult(bool isWin) { showState(isWin ? "win" : "loose"); }

void FarmBonusItem::setOverState(bool isOver) {
    showState(isOver ? "over" : "idle");
    if (!isOver) startEyeMotion();
}

void FarmBonusItem::startEyeMotion() {
    // A random draw of 0 gives frame 1 and 0.5 gives frame 41, so idle items do not move in step.
    if (auto idle = stateSkin()) idle->gotoAndPlay(static_cast<int>(std::lround(random01() * (kIdleFrames - 1) + 1)));
}

void FarmBonusItem::destroy() {
    // These listeners capture this wrapper, and the clip in the skin can outlive it.
    clipListeners_.clear();
    ThemedBonusItem::destroy();
}

}  // namespace velmar
