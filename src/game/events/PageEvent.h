/*
 * Defines the event of page changes, which carries a typed, shared page object instead of the
 * untyped payload. It therefore derives from the platform event directly and writes its own
 * clone() and toString().
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// A forward declaration is enough for the shared pointer; only the source file, which calls the
// page's toString(), needs the full class.
class PageVO;

// Page changes and transitions of the page container.
class PageEvent : public vp::Event {
public:
    static constexpr const char* kClassName = "PageEvent";
    static constexpr const char* CHANGE_PAGE = "PageEvent.CHANGE_PAGE";
    static constexpr const char* PAGE_CHANGED = "PageEvent.PAGE_CHANGED";
    static constexpr const char* DATA_READY = "PageEvent.DATA_READY";
    static constexpr const char* TRANSATION_IN_COMPLETE = "PageEvent.TRANSATION_IN_COMPLETE";
    static constexpr const char* TRANSATION_OUT_COMPLETE = "PageEvent.TRANSATION_OUT_COMPLETE";
    static constexpr std::array<const char*, 5> kTypes = {CHANGE_PAGE, PAGE_CHANGED, DATA_READY, TRANSATION_IN_COMPLETE,
                                                          TRANSATION_OUT_COMPLETE};

    // Cancelable by default, unlike the model, popup and profile events.
    explicit PageEvent(std::string type, std::shared_ptr<PageVO> pageVO = nullptr, bool bubbles = false,
                       bool cancelable = true)
        : vp::Event(std::move(type), bubbles, cancelable), pageVO(std::move(pageVO)) {}
    PageEvent(const PageEvent& o) : vp::Event(o), pageVO(o.pageVO) {}

    // May be null. A clone points to the same page object, so a change made through one is seen
    // through the other.
    std::shared_ptr<PageVO> pageVO;

    std::shared_ptr<vp::Event> clone() const override { return std::make_shared<PageEvent>(*this); }
    std::string toString() const override;
};

}  // namespace velmar
