#pragma once

#include "platform/display/Sprite.h"

namespace velmar {

// The stack of full-screen pages at the bottom of the application's layers.
// (Its pages and transitions come with the page container itself.)
class PagesContainer : public vp::Sprite {
public:
    static constexpr const char* PAGE_CHANGED = "PagesContainer.PAGE_CHANGED";
    virtual void initInstance() {}
    virtual void destroy() {}
};

}  // namespace velmar
