#pragma once

#include <memory>
#include <string>

namespace vp {

class EventDispatcher;

// Base of every event: a type text, two flags that carry no behaviour of their own
// (bubbling is honoured by display objects), and the dispatch targets.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // The object the event was sent to, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedImmediate_; }

    // A copy with the same type, flags and payload, not yet dispatched. Every event
    // class with a payload overrides it: a relayed event that was already sent is cloned.
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }
    virtual std::string toString() const;

    // Copies type and flags; the copy is fresh (no targets, nothing prevented or stopped).
    Event(const Event& other)
        : type_(other.type_), bubbles_(other.bubbles_), cancelable_(other.cancelable_) {}
    Event& operator=(const Event&) = delete;

protected:
    // "[Event type="x" bubbles=false cancelable=false]" with the given class name.
    std::string formatToString(const std::string& className) const;

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

using EventPtr = std::shared_ptr<Event>;

}  // namespace vp
