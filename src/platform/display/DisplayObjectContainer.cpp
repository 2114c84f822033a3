/*
 * Keeps the child list and the parent pointers in step while children are added, moved and
 * removed. An add goes through addChildAt, which takes the child out of its old parent, inserts
 * it, sends ADDED and then has the stage announce it; a removal sends its events first and calls
 * detach last. Listeners run in the middle of both paths and may change the tree, so parent_ is
 * tested again after a dispatch before the work goes on. When the container is the stage itself,
 * adding and reordering by index also pass through belowOverlays.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"

namespace vp {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers, and parent_ is a plain
    // pointer that would be left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::checkIndex(int index, int limit, const char* what) const {
    // The limit is inclusive: inserting passes numChildren(), reaching an existing child passes
    // numChildren() - 1. In an empty container the latter is -1, so every index throws.
    if (index < 0 || index > limit)
        throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " outside 0.." +
                                std::to_string(limit) + " of '" + name() + "'");
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (child && child->parent_ == this) {
        // A child that is already here moves to the top without REMOVED or ADDED events. The last
        // index is numChildren() - 1 because the list does not grow.
        setChildIndex(child, numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    // contains() starts at the object itself, so this also rejects adding a container to itself. A
    // cycle would make the walks along parent_ endless.
    if (child->asContainer() && child->asContainer()->contains(this))
        throw std::invalid_argument("addChildAt: '" + child->name() + "' is this container or one of its ancestors");
    if (dynamic_cast<Stage*>(child.get())) throw std::invalid_argument("addChildAt: the stage has no parent");
    if (child->parent_ == this) {
        checkIndex(index, numChildren() - 1, "addChildAt");
        setChildIndex(child, index);
        return child;
    }
    checkIndex(index, numChildren(), "addChildAt");
    // A listener could drop the last outside reference to this container during the calls below;
    // this one holds it until the return.
    auto keepSelf = weak_from_this().lock();
    if (child->parent_) child->parent_->removeChild(child);
    // Listeners of the removal may have changed this container meanwhile.
    if (child->parent_) return child;  // someone else took it: their move wins
    // The index was checked before the removal's listeners ran. If it was 5 of 5 and they took two
    // children away, it becomes 3.
    index = std::min(index, numChildren());
    if (stage_ == this) index = static_cast<const Stage*>(this)->belowOverlays(*child, index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->invalidateArea();
    child->dispatchEvent(Event(DisplayEvents::ADDED));
    // A listener of ADDED may have moved the child elsewhere, in which case this add announces
    // nothing.
    if (stage_ && child->parent_ == this) stage_->announceAdded(*child);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) throw std::invalid_argument("removeChild: not a child of '" + name() + "'");
    return removeChild(child->sharedFromThis());
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    if (!child || child->parent_ != this) throw std::invalid_argument("removeChild: not a child of '" + name() + "'");
    // The argument can refer to the slot in children_ itself, as it does from removeChildAt, and
    // the erase in detach would pull it away.
    auto keep = child;
    auto keepSelf = weak_from_this().lock();
    keep->dispatchEvent(Event(DisplayEvents::REMOVED));
    if (keep->parent_ == this && stage_) stage_->announceRemoved(*keep);
    if (keep->parent_ == this) detach(keep);
    return keep;
}

void DisplayObjectContainer::detach(const DisplayObjectPtr& child) {
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // The stage lists its overlays separately, so a child that leaves must be dropped there too.
    if (stage_ == this) std::erase(static_cast<Stage*>(this)->overlays_, child.get());
    invalidateBelow();
    if (stage_) {
        stage_->removed_.add(child->render_.drawn);  // where it was drawn shows what lies beneath
        stage_->leave(*child);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    checkIndex(index, numChildren() - 1, "removeChildAt");
    return removeChild(children_[static_cast<std::size_t>(index)]);
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    // The default end is the largest int and shrinks to the child count, so an empty container
    // gives 0..0 and nothing happens.
    end = std::min(end, numChildren());
    if (begin < 0 || begin > end) throw std::out_of_range("removeChildren: bad range");
    // Works on a copy because listeners may change children_ during the loop; the parent test then
    // skips children that have already gone.
    const std::vector<DisplayObjectPtr> doomed(children_.begin() + begin, children_.begin() + end);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if ((*it)->parent_ == this) removeChild(*it);
}

const DisplayObjectPtr& DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren() - 1, "getChildAt");
    return children_[static_cast<std::size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    throw std::invalid_argument("getChildIndex: not a child of '" + name() + "'");
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    const int from = getChildIndex(child);
    checkIndex(index, numChildren() - 1, "setChildIndex");
    // The index is the final position, counted after the child is taken out: with A B C D, moving
    // A to 2 leaves B C D and then gives B C A D.
    if (stage_ == this) index = static_cast<const Stage*>(this)->belowOverlays(*child, index, numChildren() - 1);
    if (from == index) return;
    auto keep = child;
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(keep));
    child->invalidateArea();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
    if (ia != ib) a->invalidateArea(), b->invalidateArea();
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view n) const {
    for (const auto& c : children_)
        if (c->name() == n) return c;
    return nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildByPath(std::string_view path) const {
    const DisplayObjectContainer* at = this;
    DisplayObjectPtr found;
    while (true) {
        // For "score_mc.tfScore" the dot is at 8: score_mc is looked up, nine characters are cut
        // off, and tfScore is the last name. A part that is not a container ends the search with
        // nullptr.
        const auto dot = path.find('.');
        found = at->getChildByName(path.substr(0, dot));
        if (!found || dot == std::string_view::npos) return found;
        at = found->asContainer();
        if (!at) return nullptr;
        path.remove_prefix(dot + 1);
    }
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    // Walks up from the object, so the cost is its depth and not the size of this subtree. Null
    // gives false.
    for (const DisplayObject* p = obj; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

}  // namespace vp
