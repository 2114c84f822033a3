#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace vt {

// The first display object of class T at or below `from`, depth first.
template <class T>
std::shared_ptr<T> findView(const vp::DisplayObjectPtr& from) {
    if (auto hit = std::dynamic_pointer_cast<T>(from)) return hit;
    if (auto* c = from ? from->asContainer() : nullptr)
        for (const auto& child : c->children())
            if (auto hit = findView<T>(child)) return hit;
    return nullptr;
}

// The first display object of class T below `parent`, depth first.
template <class T>
std::shared_ptr<T> findView(const vp::DisplayObjectContainer& parent) {
    for (const auto& child : parent.children())
        if (auto hit = findView<T>(child)) return hit;
    return nullptr;
}

}  // namespace vt
