/*
 * Carries a scroll bar's position to its listeners, with one payload shared by the change report
 * and the two reports of reaching an end.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace velmar {

// A scroll bar's position report; `value` is the position in percent, 0 to 100.
class ScrollBarEvent : public vp::Event {
public:
    static constexpr const char* CHANGE = "ScrollBarEvent.CHANGE";
    static constexpr const char* MIN_VALUE = "ScrollBarEvent.MIN_VALUE";
    static constexpr const char* MAX_VALUE = "ScrollBarEvent.MAX_VALUE";

    ScrollBarEvent(std::string type, double value, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), value(value) {}

    double value;

    // Copies the concrete type, so a handler that casts back to ScrollBarEvent still finds `value`
    // in the clone.
    std::shared_ptr<vp::Event> clone() const override { return std::make_shared<ScrollBarEvent>(*this); }
    std::string toString() const override;
};

}  // namespace velmar
