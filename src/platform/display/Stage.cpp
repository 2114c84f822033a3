/*
 * Maps the stage to its window and tells observers and listeners when objects come and go. Arrival
 * and removal work on a snapshot of the subtree, parents first, whose shared pointers keep the
 * objects alive while listeners rearrange the tree. Each object's announced_ flag pairs one
 * arrival notice with one removal notice. Removal takes two steps: announceRemoved speaks while
 * stage_ is still set, and leave clears it after the detachment.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/DisplayEvents.h"

namespace vp {

namespace {
void collect(DisplayObject& root, std::vector<DisplayObjectPtr>& out) {
    out.push_back(root.sharedFromThis());
    if (auto* c = root.asContainer())
        for (const auto& child : c->children()) collect(*child, out);
}
}  // namespace

Stage::Stage() {
    setName("stage");
    stage_ = this;
    announced_ = true;
}

Stage::~Stage() {
    // Children held elsewhere outlive the stage, so their plain pointers to it are cleared,
    // without any removal notice. The stage itself is not collected, as it can no longer be shared
    // here.
    std::vector<DisplayObjectPtr> all;
    for (const auto& c : children()) collect(*c, all);
    for (auto& o : all) {
        o->stage_ = nullptr;
        o->announced_ = false;
    }
}

void Stage::setScaleMode(ScaleMode m) {
    if (m == scaleMode_) return;
    scaleMode_ = m;
    dispatchEvent(Event(DisplayEvents::RESIZE));
}

int Stage::stageWidth() const { return scaleMode_ == ScaleMode::NoScale ? windowW_ : kAuthoredWidth; }
int Stage::stageHeight() const { return scaleMode_ == ScaleMode::NoScale ? windowH_ : kAuthoredHeight; }

Matrix Stage::stageToWindow() const {
    if (scaleMode_ == ScaleMode::NoScale) return {};
    // The smaller ratio lets both sides fit. A 1920 x 1080 window gives min(1.875, 1.40625) =
    // 1.40625, so the content is 1440 wide and starts at x = 240; spare height stays at the
    // bottom.
    const double s = std::min(double(windowW_) / kAuthoredWidth, double(windowH_) / kAuthoredHeight);
    return {s, 0, 0, s, (windowW_ - kAuthoredWidth * s) / 2, 0};
}

Point Stage::windowToStage(Point window) const { return stageToWindow().inverted().apply(window); }

void Stage::setWindowSize(int w, int h) {
    // A size of at least 1 keeps the scale above zero, so windowToStage can invert the matrix.
    w = std::max(w, 1), h = std::max(h, 1);
    if (w == windowW_ && h == windowH_) return;
    windowW_ = w, windowH_ = h;
    dispatchEvent(Event(DisplayEvents::RESIZE));
}

void Stage::setStageSize(int width, int height) {
    scaleMode_ = ScaleMode::NoScale;
    windowW_ = std::max(width, 1), windowH_ = std::max(height, 1);
    dispatchEvent(Event(DisplayEvents::RESIZE));
}

void Stage::setScreenSize(int w, int h) { screenW_ = std::max(w, 1), screenH_ = std::max(h, 1); }

void Stage::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    dispatchEvent(Event(a ? DisplayEvents::ACTIVATE : DisplayEvents::DEACTIVATE));
}

std::vector<PixelRect> Stage::takeDirty() {
    auto rects = removed_.rects();
    removed_.clear();
    return rects;
}

void Stage::addObserver(StageObserver* o) {
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Stage::removeObserver(StageObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

template <class F>
void Stage::notify(F f) {
    // Observers may come or go during the round: one removed meanwhile is skipped, and one added
    // waits for the next notice.
    const auto snapshot = observers_;
    for (auto* o : snapshot)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) f(*o);
}

void Stage::announceAdded(DisplayObject& root) {
    std::vector<DisplayObjectPtr> subtree;
    collect(root, subtree);
    // The whole subtree gets its stage before the first notice, so a parent's listener already
    // finds its children on stage.
    for (auto& o : subtree) o->stage_ = this;
    // Listeners may move objects meanwhile: each announces once, and only while here.
    for (auto& o : subtree) {
        if (o->stage_ != this || o->announced_) continue;
        o->announced_ = true;
        notify([&](StageObserver& obs) { obs.onViewAdded(*o); });
        if (o->stage_ == this) o->dispatchEvent(Event(DisplayEvents::ADDED_TO_STAGE));
    }
}

void Stage::announceRemoved(DisplayObject& root) {
    std::vector<DisplayObjectPtr> subtree;
    collect(root, subtree);
    for (auto& o : subtree) {
        if (o->stage_ != this || !o->announced_) continue;
        o->announced_ = false;
        notify([&](StageObserver& obs) { obs.onViewRemoved(*o); });
        o->dispatchEvent(Event(DisplayEvents::REMOVED_FROM_STAGE));
    }
}

void Stage::leave(DisplayObject& root) {
    // `root` is already detached; anything that arrived during the removal
    // notices still owes its own removal.
    std::vector<DisplayObjectPtr> subtree;
    collect(root, subtree);
    for (auto& o : subtree) {
        o->stage_ = nullptr;
        o->render_.drawn = {};
    }
    for (auto& o : subtree) {
        // Objects that announceRemoved has told have a cleared flag and are not told twice.
        if (!o->announced_) continue;
        o->announced_ = false;
        notify([&](StageObserver& obs) { obs.onViewRemoved(*o); });
        o->dispatchEvent(Event(DisplayEvents::REMOVED_FROM_STAGE));
    }
}

void Stage::addOverlay(DisplayObjectPtr child) {
    if (!child) throw std::invalid_argument("addOverlay: null child");
    std::erase(overlays_, child.get());
    // Recorded before addChild, so that belowOverlays already treats the child as an overlay and
    // leaves its index alone.
    overlays_.push_back(child.get());
    addChild(child);
    if (child->parent() != this) std::erase(overlays_, child.get());  // a listener took it elsewhere
}

bool Stage::isOverlay(const DisplayObject* child) const {
    return std::find(overlays_.begin(), overlays_.end(), child) != overlays_.end();
}

int Stage::belowOverlays(const DisplayObject& child, int index, int others) const {
    if (isOverlay(&child)) return index;
    int over = 0;
    for (const DisplayObject* o : overlays_)
        if (o != &child && o->parent() == this) ++over;
    // With 5 other children, 2 of them overlays, a request for index 5 becomes min(5, 3) = 3, just
    // under the overlays.
    return std::min(index, others - over);
}

void Stage::setDisplayState(const std::string& state) {
    const bool full = state == FULL_SCREEN;
    // A string other than FULL_SCREEN counts as a request for NORMAL.
    if ((full ? FULL_SCREEN : NORMAL) == displayState_) return;
    if (!displayStateSwitch_ || !displayStateSwitch_(full)) return;
    displayState_ = full ? FULL_SCREEN : NORMAL;
}

}  // namespace vp
