#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace vp {

// Ordered children, the last drawn on top. Adding an object that has a parent
// removes it from that parent first. Joining or leaving the stage is announced
// to every object of the moved subtree, parent before children, inside the call
// that caused it (see Stage for the observer hook that runs first).
//
// Misuse (a null child, a child that is not ours, an index out of range, adding
// an ancestor) throws std::invalid_argument or std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // Returns the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    // 0 <= index <= numChildren. A child of this container moves to `index`.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> child) {
        addChild(child);
        return child;
    }

    // Returns the removed child (the caller may keep it).
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children with begin <= index < end (all by default), top first.
    void removeChildren(int begin = 0, int end = std::numeric_limits<int>::max());

    int numChildren() const { return static_cast<int>(children_.size()); }
    const DisplayObjectPtr& getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);

    // The first direct child of that name, or nullptr.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // A dotted path of names through nested containers ("score_mc.tfScore"), or nullptr.
    DisplayObjectPtr getChildByPath(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> getChild(std::string_view nameOrPath) const {
        return std::dynamic_pointer_cast<T>(getChildByPath(nameOrPath));
    }

    // True for the object itself and every descendant.
    bool contains(const DisplayObject* obj) const;
    bool contains(const DisplayObjectPtr& obj) const { return contains(obj.get()); }

    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // False: the container is the single target of pointer input over any child.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

private:
    friend class Stage;
    void checkIndex(int index, int limit, const char* what) const;
    void detach(const DisplayObjectPtr& child);

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace vp
