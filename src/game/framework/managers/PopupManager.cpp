/*
 * Shows popups as a stack on one layer, with an optional locker beneath them that they share.
 * registerContext must come first, as it makes the layer. showPopup hides the previous top, fits
 * the new popup to the stage and fades it in; closePopup fades out the last open popup together
 * with the locker, but removes any other at once. removePopup then takes the entry off the stack
 * and shows the popup below if the layer had hidden it. All of this works on one static State.
 */
#include "framework/managers/PopupManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/display/BlurredLockerLayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"

namespace velmar {

namespace {

struct Entry {
    vp::DisplayObjectPtr popup;
    vp::ScopedConnection closeListener;
    vp::TaskHandle autoClose;  // each popup has its own
    // Set once by closePopup. The entry can stay on the stack until its fade ends, but no longer
    // counts as open and is not closed a second time.
    bool closing = false;
    // Hidden by the layer because a newer popup covers it: only such a popup is shown
    // again when it becomes the top. A popup that hid itself stays as it chose.
    bool coveredByLayer = false;
};

struct State {
    std::shared_ptr<vp::DisplayObjectContainer> host;  // the popup layer
    vp::DisplayObjectPtr locker;
    PopupManager::LockerClass lockerClass;
    // Bottom to top: the back is the newest popup, the one that is fitted again when the stage
    // changes size.
    std::vector<std::unique_ptr<Entry>> popups;
    vp::ScopedConnection stageResize;
    vp::TaskScope fades;  // the fades of the popups and the locker
    vp::TaskScope later;  // popups shown after a delay
};

State& state() {
    static State s;
    return s;
}

const vp::Logger& logger() {
    static vp::Logger l("PopupManager");
    return l;
}

// The scope adopts the tween's task, so registerContext and reset can cancel every running fade at
// once.
void fade(const vp::DisplayObjectPtr& obj, double seconds, double alpha, std::function<void()> done = {}) {
    state().fades.adopt(vp::tween(obj, seconds, {{vp::Prop::Alpha, alpha}}, vp::Ease::QuadOut, std::move(done)).task());
}

void requireRegistered() {
    if (!state().host)
        throw std::logic_error(
            "PopupManager: call registerContext first, with the container to which popups are added");
}

Entry* find(const vp::DisplayObject* popup) {
    for (auto& e : state().popups)
        if (e->popup.get() == popup) return e.get();
    return nullptr;
}

vp::Point fitSizeOf(const vp::DisplayObject& popup) {
    if (auto* sized = dynamic_cast<const PopupFitSize*>(&popup)) return sized->fitSize();
    auto b = popup.localBounds();
    return {b.width, b.height};
}

void fitTop() {
    auto& s = state();
    // Popups are pushed only after requireRegistered, so a stack that is not empty means the host
    // exists; that is why emptiness is tested first.
    if (s.popups.empty() || !s.host->stage()) return;
    auto& stage = *s.host->stage();
    PopupManager::resizePopup(*s.popups.back()->popup, stage.stageWidth(), stage.stageHeight());
}

void cover(Entry& e) {
    // A popup that is already hidden is not marked, so uncover will not show it against its own
    // choice.
    if (!e.popup->visible()) return;
    e.popup->setVisible(false);
    e.coveredByLayer = true;
}

void uncover(Entry& e) {
    if (!e.coveredByLayer) return;
    e.coveredByLayer = false;
    e.popup->setVisible(true);
}

void removePopup(const vp::DisplayObjectPtr& popup) {
    auto& s = state();
    auto it = std::find_if(s.popups.begin(), s.popups.end(), [&](auto& e) { return e->popup == popup; });
    if (it == s.popups.end()) return;
    // The locker leaves with the last entry on the stack, whether or not that popup had asked for
    // it.
    if (s.locker && s.popups.size() == 1) {
        vp::killTweensOf(*s.locker);
        if (s.locker->parent()) s.locker->parent()->removeChild(s.locker);
        s.locker.reset();
    }
    // Moved out before the erase, so the entry stays alive for the steps below.
    auto entry = std::move(*it);
    s.popups.erase(it);
    entry->autoClose.cancel();
    if (popup->parent()) popup->parent()->removeChild(popup);
    uncover(*entry);  // a popup closed from under another leaves as it came
    if (!s.popups.empty() && !s.popups.back()->closing) uncover(*s.popups.back());
}

// The listener holds the popup weakly, so the popup's own listener does not keep it alive.
void onPopupClose(const std::weak_ptr<vp::DisplayObject>& weak) {
    auto popup = weak.lock();
    if (!popup) return;
    if (auto* e = find(popup.get())) e->autoClose.cancel();
    PopupManager::closePopup(popup, PopupManager::FADE_TIME);
}

}  // namespace

void PopupManager::registerContext(vp::DisplayObjectContainer& host, LockerClass lockerClass) {
    auto& s = state();
    // Registering again drops the old layer with its popups, fades, delayed popups and locker, and
    // starts with an empty stack.
    if (s.host && s.host->parent()) s.host->parent()->removeChild(s.host);
    s.fades.cancelAll();
    s.later.cancelAll();
    s.popups.clear();
    s.locker.reset();
    s.host = std::make_shared<vp::DisplayObjectContainer>();
    host.addChild(s.host);
    s.lockerClass = lockerClass ? std::move(lockerClass)
                                : LockerClass([] { return std::make_shared<BlurredLockerLayer>(); });
    s.stageResize.disconnect();
    if (auto* stage = host.stage()) {
        s.stageResize = stage->addEventListener(vp::DisplayEvents::RESIZE, [](vp::Event&) { fitTop(); });
    }
}

void PopupManager::showPopup(const vp::DisplayObjectPtr& popup, bool lockApp, double autoCloseTime) {
    requireRegistered();
    auto& s = state();
    if (!popup) return;
    if (find(popup.get())) return;  // already shown
    // Must come before the push at the end, while back() is still the previous top.
    if (!s.popups.empty()) cover(*s.popups.back());

    auto entry = std::make_unique<Entry>();
    entry->popup = popup;
    popup->setAlpha(0);
    popup->setMouseEnabled(true);
    std::weak_ptr<vp::DisplayObject> weak = popup;
    entry->closeListener = popup->addEventListener("close", [weak](vp::Event&) { onPopupClose(weak); });

    if (auto* stage = s.host->stage()) resizePopup(*popup, stage->stageWidth(), stage->stageHeight());

    // Only the first locking popup creates the locker. It is added to the layer before that popup
    // and so lies beneath it.
    if (lockApp && !s.locker) {
        s.locker = s.lockerClass();
        s.host->addChild(s.locker);
        s.locker->setAlpha(0);
    }
    if (s.locker) {
        // The locker may still be fading out with an earlier popup; that fade is stopped so that
        // it cannot work against the new one.
        vp::killTweensOf(*s.locker);
        fade(s.locker, FADE_TIME, 1.0);
    }

    s.host->addChild(popup);
    fade(popup, FADE_TIME, 1.0);
    // Zero or a negative time means that the popup does not close by itself.
    if (autoCloseTime > 0) {
        entry->autoClose = vp::Scheduler::instance().callLater(autoCloseTime, [weak] {
            if (auto p = weak.lock()) PopupManager::closePopup(p, FADE_TIME);
        });
    }
    s.popups.push_back(std::move(entry));
}

// With two popups open, closing one finds open == 2 and removes it at once, leaving the locker as
// it is. Closing the other finds open == 1, so it fades out with the locker and is removed when
// the fade ends. A null, unknown or already closing popup is ignored.
void PopupManager::closePopup(const vp::DisplayObjectPtr& popup, double fadeOutTime) {
    requireRegistered();
    auto& s = state();
    Entry* e = popup ? find(popup.get()) : nullptr;
    if (!e || e->closing) return;
    // Popups already fading out do not count: the last one still open fades with the locker.
    auto open = std::count_if(s.popups.begin(), s.popups.end(), [](auto& p) { return !p->closing; });
    // Set after the count, so `open` still includes this popup and 1 means it is the last.
    e->closing = true;
    e->closeListener.disconnect();
    e->autoClose.cancel();
    popup->setMouseEnabled(false);  // no second press while it fades
    if (open == 1) {
        if (s.locker) {
            vp::killTweensOf(*s.locker);
            fade(s.locker, fadeOutTime, 0.0);
        }
        std::weak_ptr<vp::DisplayObject> weak = popup;
        fade(popup, fadeOutTime, 0.0, [weak] {
            if (auto p = weak.lock()) removePopup(p);
        });
    } else {
        // The popup may still be fading in; that tween ends here, before the popup leaves the
        // layer.
        vp::killTweensOf(*popup);
        removePopup(popup);
    }
}

void PopupManager::closeLastPopup() {
    auto& s = state();
    if (!s.host || s.popups.empty()) return;
    auto top = s.popups.back()->popup;
    logger().debug("popup : {}", top->name());
    closePopup(top, FADE_TIME);
}

void PopupManager::closeAllPopups() {
    requireRegistered();
    auto& s = state();
    // Popups already fading out stay on the stack until their fade ends.
    while (true) {
        // Searched afresh each round, because closePopup can erase entries and invalidate
        // iterators. Each round removes or marks one popup, so the loop ends. With three open, the
        // upper two go at once and the lowest fades out with the locker.
        auto it = std::find_if(s.popups.rbegin(), s.popups.rend(), [](auto& e) { return !e->closing; });
        if (it == s.popups.rend()) break;
        closePopup((*it)->popup, FADE_TIME);
    }
}

// Lets a popup ask to be shown without appearing over a newer one; one that is on top or not on
// the stack becomes visible at once.
void PopupManager::revealPopup(vp::DisplayObject& popup) {
    auto& s = state();
    Entry* e = find(&popup);
    if (e && !s.popups.empty() && s.popups.back().get() != e) {
        e->coveredByLayer = true;  // shown when the popups above it have gone
        return;
    }
    popup.setVisible(true);
}

vp::DisplayObjectPtr PopupManager::getLastPopup() {
    auto& s = state();
    if (!s.host || s.popups.empty()) return nullptr;
    return s.popups.back()->popup;
}

// Scales the popup down to fit W by H and centres it. A popup of 1000 by 800 on a stage of 800 by
// 600 gets min(0.8, 0.75) = 0.75, so it measures 750 by 600 and sits at x = 25, y = 0. An empty
// size keeps scale 1.
void PopupManager::resizePopup(vp::DisplayObject& popup, double W, double H) {
    auto size = fitSizeOf(popup);
    double w = size.x, h = size.y;
    double scale = (w > 0 && h > 0) ? std::min(W / w, H / h) : 1.0;
    if (!(scale <= 1)) scale = 1;  // never enlarge (and NaN)
    popup.setScale(scale);
    popup.setX(std::trunc((W - w * scale) * 0.5));
    popup.setY(std::trunc((H - h * scale) * 0.5));
    popup.dispatchEvent(vp::DisplayEvents::RESIZE);
    if (auto* positioned = dynamic_cast<PopupPosition*>(&popup)) {
        // Asked after the resize event, so listeners have already run; the result is an offset
        // from the centred place, not an absolute position.
        if (auto p = positioned->position()) {
            popup.setX(popup.x() + p->x);
            popup.setY(popup.y() + p->y);
        }
    }
}

// The popup is made only when the delay ends, and a null result shows nothing. Registering a new
// context before then cancels it.
void PopupManager::showPopupLater(double delay, std::function<vp::DisplayObjectPtr()> make, bool lockApp) {
    requireRegistered();
    if (!make) return;
    (void)state().later.callLater(delay, [make = std::move(make), lockApp] {
        if (auto popup = make()) showPopup(popup, lockApp);
    });
}

std::shared_ptr<vp::DisplayObjectContainer> PopupManager::layer() { return state().host; }
vp::DisplayObjectPtr PopupManager::locker() { return state().locker; }
std::size_t PopupManager::popupCount() { return state().popups.size(); }

// Afterwards the host is null, so showPopup and closePopup throw until registerContext is called
// again.
void PopupManager::reset() {
    auto& s = state();
    s.stageResize.disconnect();
    s.fades.cancelAll();
    s.popups.clear();
    s.locker.reset();
    if (s.host && s.host->parent()) s.host->parent()->removeChild(s.host);
    s.host.reset();
    s.lockerClass = {};
}

}  // namespace velmar
