#pragma once

#include <memory>
#include <string>

#include "events/EventData.h"
#include "platform/core/Event.h"

namespace velmar {

// Base of the application's event classes that carry one untyped `eventData`.
class AppEvent : public vp::Event {
public:
    AppEvent(std::string type, EventData data, bool bubbles, bool cancelable)
        : vp::Event(std::move(type), bubbles, cancelable), eventData(std::move(data)) {}
    AppEvent(const AppEvent& other) : vp::Event(other), eventData(other.eventData) {}

    EventData eventData;

    std::string toString() const override;

protected:
    virtual const char* className() const = 0;
};

// Text form shared by the event classes: the class name, then type, the payload
// fields, bubbles, cancelable and eventPhase, in this order.
std::string formatEvent(const vp::Event& e, const char* className, const std::string& payloadFields);

// Gives a derived event class its clone() and class name.
template <class Derived>
class AppEventT : public AppEvent {
public:
    using AppEvent::AppEvent;
    std::shared_ptr<vp::Event> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    const char* className() const override { return Derived::kClassName; }
};

}  // namespace velmar

