/*
 * Moves two child clips of the skin together: showFrame and setResult look both up by name and
 * pass over a missing one. A pick clears the item's own flag once the base handler has run;
 * resetAssets sets it again and drops a pending stop.
 */
#include "modules/common/view/gladiator/GladiatorBonusItem.h"

#include "platform/display/MovieClip.h"

namespace velmar {

namespace {

constexpr int kRunFrame = 5, kGateLossFrame = 30;
constexpr double kRunSeconds = 0.5;

}  // namespace

bool GladiatorBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) {
    const bool found = ThemedBonusItem::initInstance(slotAssetsGroup, itemId);
    showFrame(1);
    if (_skin) listenToPointer(*_skin);
    return found && chain() && gate();
}

std::shared_ptr<vp::MovieClip> GladiatorBonusItem::part(const std::string& name) const {
    return _skin ? _skin->getChild<vp::MovieClip>(name) : nullptr;
}

void GladiatorBonusItem::showFrame(int frame) {
    if (auto c = chain()) c->gotoAndStop(frame);
    if (auto g = gate()) g->gotoAndStop(frame);
}

void GladiatorBonusItem::setResult(bool isWin) {
    auto c = chain();
    auto g = gate();
    if (c) c->gotoAndPlay(kRunFrame);
    if (g) g->gotoAndPlay(isWin ? kRunFrame : kGateLossFrame);
    std::weak_ptr<vp::MovieClip> wc = c, wg = g;
    // The weak pointers do not keep the clips alive for the half second; a clip gone by then is
    // skipped.
    tasks().callLater(kRunSeconds, [wc, wg] {
        if (auto x = wc.lock()) x->stop();
        if (auto x = wg.lock()) x->stop();
    });
}

void GladiatorBonusItem::setOverState(bool isOver) { showFrame(isOver ? 2 : 1); }

void GladiatorBonusItem::itemClickHandler() {
    ThemedBonusItem::itemClickHandler();
    _isEnabled = false;
}

void GladiatorBonusItem::resetAssets() {
    // A stop left from the last result would cut short a new run begun within its 0.5 s.
    tasks().cancelAll();
    ThemedBonusItem::resetAssets();
    showFrame(1);
    _clickEnabled = true;
    _isEnabled = true;
}

}  // namespace velmar
