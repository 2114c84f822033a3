#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/io/Json.h"

namespace velmar {

// The one untyped payload of the application's events: nothing, a JSON value
// (answers, small objects, counts), a shared record (SlotVO, SocialDataVO...) or
// any other copyable value (a list of records).
class EventData {
public:
    EventData() = default;
    EventData(std::nullptr_t) {}                                     // NOLINT: implicit by design
    EventData(vp::Json value) { set(std::make_shared<const vp::Json>(std::move(value))); }  // NOLINT
    // A JSON value held elsewhere (a part of a parsed answer): shared, never copied.
    EventData(std::shared_ptr<const vp::Json> value) { set(std::move(value)); }         // NOLINT
    template <class T>
    EventData(std::shared_ptr<T> record) { set(std::move(record)); }  // NOLINT

    template <class T>
    static EventData of(T value) {
        EventData d;
        d.set(std::move(value));
        return d;
    }

    bool isNone() const { return !value_.has_value(); }
    explicit operator bool() const { return !isNone(); }

    // The JSON value, or nullptr when the payload is something else. Copies of the
    // payload share one value, which nobody changes.
    const vp::Json* json() const {
        const auto* p = std::any_cast<std::shared_ptr<const vp::Json>>(&value_);
        return p ? p->get() : nullptr;
    }
    std::shared_ptr<const vp::Json> sharedJson() const {
        const auto* p = std::any_cast<std::shared_ptr<const vp::Json>>(&value_);
        return p ? *p : nullptr;
    }
    template <class T>
    const T* get() const {
        return std::any_cast<T>(&value_);
    }
    template <class T>
    std::shared_ptr<T> record() const {
        const auto* p = std::any_cast<std::shared_ptr<T>>(&value_);
        return p ? *p : nullptr;
    }

    // For logs only.
    std::string toString() const { return describe_ ? describe_(value_) : "null"; }

private:
    template <class T>
    void set(T value) {
        value_ = std::move(value);
        describe_ = &describeAs<T>;
    }
    template <class T>
    static std::string describeAs(const std::any& a);

    std::any value_;
    std::string (*describe_)(const std::any&) = nullptr;
};

namespace detail {
template <class T>
concept HasToString = requires(const T& t) {
    { t.toString() } -> std::convertible_to<std::string>;
};
}  // namespace detail

template <class T>
std::string EventData::describeAs(const std::any& a) {
    const T& v = std::any_cast<const T&>(a);
    if constexpr (std::is_same_v<T, std::shared_ptr<const vp::Json>>) {
        return v ? vp::json::write(*v) : "null";
    } else if constexpr (requires { typename T::element_type; }) {
        using E = typename T::element_type;
        if constexpr (detail::HasToString<E>) return v ? v->toString() : "null";
        else return v ? "[object]" : "null";
    } else {
        return "[object]";
    }
}

}  // namespace velmar
