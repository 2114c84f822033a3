#pragma once

#include <memory>
#include <utility>

namespace vp {

// Lets callbacks that outlive a wait find out whether their owner is still there.
// The owner holds one token as its last member, so that it goes first when the
// owner is destroyed; each callback captures a weak copy and does nothing once the
// owner is gone:
//
//     http_.get(url, [this, weak = owner_.weak()](const HttpResult& r) {
//         if (weak.expired()) return;
//         ...
//     });
//
// An owner whose destructor body may itself trigger callbacks revokes the token first.
class OwnerToken {
public:
    class Weak {
    public:
        Weak() = default;
        bool expired() const { return token_.expired(); }

    private:
        friend class OwnerToken;
        explicit Weak(std::weak_ptr<const char> t) : token_(std::move(t)) {}
        std::weak_ptr<const char> token_;
    };

    OwnerToken() = default;
    ~OwnerToken() = default;
    // A copied owner is another owner: its callbacks are its own.
    OwnerToken(const OwnerToken&) : OwnerToken() {}
    OwnerToken& operator=(const OwnerToken&) { return *this; }

    Weak weak() const { return Weak(token_); }
    // Every weak copy expires now; later copies expire too.
    void revoke() { token_.reset(); }
    bool revoked() const { return !token_; }

    // `fn` wrapped so that it runs only while the owner is there.
    template <class F>
    auto guard(F fn) const {
        return [weak = weak(), fn = std::move(fn)](auto&&... args) {
            if (!weak.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace vp
