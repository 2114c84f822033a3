#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace velmar {

// The outcome of a card-table operation: a value, or the refusal's message
// (an unknown suit or value number or name). Card numbers reach these tables
// from computed results, never straight from the server, but a bad one is still
// reported as a value rather than thrown.
template <class T>
class CardResult {
public:
    CardResult(T value) : value_(std::move(value)) {}  // NOLINT: a value converts
    static CardResult failure(std::string message) {
        CardResult r;
        r.error_ = std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const {
        assert(ok() && "the card operation failed");
        return *value_;
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    T valueOr(T fallback) const { return ok() ? *value_ : std::move(fallback); }
    // Empty when the operation succeeded.
    const std::string& error() const { return error_; }

private:
    CardResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace velmar
