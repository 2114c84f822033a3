#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"

namespace vp {

namespace detail {
struct Listener;
struct ListenerTable;
}  // namespace detail

// Identity of a listener: an owner with a member function, or an owner with a name.
// Attaching the same key twice to one type of one dispatcher keeps the first.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::string name;

    template <class T, class M>
    static ListenerKey member(const T* owner, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    static ListenerKey named(const void* owner, std::string name) {
        ListenerKey k;
        k.owner = owner;
        k.name = std::move(name);
        return k;
    }
    bool operator==(const ListenerKey& o) const = default;
};

// A handle on one attached listener. Copyable and weak: it keeps neither the
// dispatcher nor the listener alive, and detaching twice does nothing.
class Connection {
public:
    Connection() = default;
    void disconnect();
    bool connected() const;

private:
    friend class EventDispatcher;
    Connection(std::weak_ptr<detail::ListenerTable> t, std::weak_ptr<detail::Listener> l)
        : table_(std::move(t)), listener_(std::move(l)) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::weak_ptr<detail::Listener> listener_;
};

// Detaches its listener when it goes.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit by design
    ~ScopedConnection() { c_.disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::move(o.c_);
            o.c_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

// Many connections that detach together (a mediator's, a view's).
class ConnectionBag {
public:
    ConnectionBag() = default;
    ~ConnectionBag() { clear(); }
    ConnectionBag(const ConnectionBag&) = delete;
    ConnectionBag& operator=(const ConnectionBag&) = delete;
    void add(Connection c) { items_.emplace_back(std::move(c)); }
    ConnectionBag& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<ScopedConnection> items_;
};

using Listener = std::function<void(Event&)>;

// Synchronous dispatch: every listener of the type runs at once, in the order of
// attachment, before dispatchEvent returns. The listener list is taken when a
// dispatch starts: a listener attached meanwhile waits for the next event, one
// detached meanwhile is not called. A failure thrown by a listener reaches the sender.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener with an identity of its own: never a duplicate.
    [[nodiscard]] Connection addEventListener(const std::string& type, Listener fn);
    // A listener identified by `key`: attaching the same key again keeps the first.
    [[nodiscard]] Connection addEventListener(const std::string& type, const ListenerKey& key, Listener fn);
    // `owner->method(event)`; the identity is the owner and the method. The event must be an E.
    template <class T, class E>
    [[nodiscard]] Connection addEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        return addEventListener(type, ListenerKey::member(owner, method), [owner, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*method)(e);
            } else {
                auto* typed = dynamic_cast<E*>(&e);
                if (typed) (owner->*method)(*typed);
                else wrongEventClass(e);
            }
        });
    }
    template <class T>
    [[nodiscard]] Connection addEventListener(const std::string& type, T* owner, void (T::*method)()) {
        return addEventListener(type, ListenerKey::member(owner, method), [owner, method](Event&) { (owner->*method)(); });
    }

    void removeEventListener(const std::string& type, const ListenerKey& key);
    template <class T, class M>
    void removeEventListener(const std::string& type, T* owner, M method) {
        removeEventListener(type, ListenerKey::member(owner, method));
    }

    bool hasEventListener(const std::string& type) const;
    // Listeners attached now, of every type (leak checks).
    std::size_t listenerCount() const;

    // Sends `e` to this object (and, when it bubbles, up the eventParent() chain).
    // An event that was already sent is cloned first. Returns false when a
    // listener prevented the default.
    bool dispatchEvent(Event& e);
    bool dispatchEvent(const EventPtr& e) { return dispatchEvent(*e); }
    bool dispatchEvent(Event&& e) { return dispatchEvent(static_cast<Event&>(e)); }
    bool dispatchEvent(const std::string& type) { return dispatchEvent(Event(type)); }

protected:
    // The next object on a bubbling event's way up (display objects: the parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    [[noreturn]] static void wrongEventClass(const Event& e);
    void deliver(Event& e);
    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace vp
