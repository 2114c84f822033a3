/*
 * Pins down how an event dispatcher treats its listeners: they run in attach order inside the
 * dispatch call, and a key attached twice counts once. The harder cases change things while a
 * dispatch is running, let a listener throw, or let a connection outlive its dispatcher. Most
 * tests write to a local log or counter and compare it after the dispatch, which works because
 * nothing is deferred.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

using namespace vp;

namespace {
struct Owner {
    std::vector<std::string>* log;
    void onA(Event& e) { log->push_back("member:" + e.type()); }
};
}  // namespace

TEST(EventDispatcher, RunsListenersSynchronouslyInAttachOrder) {
    EventDispatcher d;
    std::vector<int> order;
    (void)d.addEventListener("x", [&](Event&) { order.push_back(1); });
    (void)d.addEventListener("x", [&](Event&) { order.push_back(2); });
    (void)d.addEventListener("y", [&](Event&) { order.push_back(99); });
    d.dispatchEvent("x");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A key is an object with a method, or an object with a name. The first listener under a key
// stays, so "named again" is not called, and removing the method's key leaves the named one
// attached.
TEST(EventDispatcher, SameKeyTwiceIsCalledOnce) {
    EventDispatcher d;
    std::vector<std::string> log;
    Owner o{&log};
    (void)d.addEventListener("a", &o, &Owner::onA);
    (void)d.addEventListener("a", &o, &Owner::onA);
    (void)d.addEventListener("a", ListenerKey::named(&o, "k"), [&](Event&) { log.push_back("named"); });
    (void)d.addEventListener("a", ListenerKey::named(&o, "k"), [&](Event&) { log.push_back("named again"); });
    d.dispatchEvent("a");
    EXPECT_EQ(log, (std::vector<std::string>{"member:a", "named"}));
    d.removeEventListener("a", &o, &Owner::onA);
    log.clear();
    d.dispatchEvent("a");
    EXPECT_EQ(log, (std::vector<std::string>{"named"}));
}

TEST(EventDispatcher, ReentrantAttachDetachAndDestroy) {
    auto d = std::make_shared<EventDispatcher>();
    // A plain pointer, so it does not add an owner: d stays the only one, and its reset inside the
    // listener really gives up the dispatcher.
    EventDispatcher* keepAlive = d.get();
    std::vector<std::string> log;
    Connection second;
    bool firstTime = true;
    (void)d->addEventListener("x", [&](Event&) {
        log.push_back("first");
        if (!firstTime) return;
        firstTime = false;
        second.disconnect();  // detached during the dispatch: not called afterwards
        (void)keepAlive->addEventListener("x", [&](Event&) { log.push_back("late"); });  // waits for the next event
        d.reset();  // the sender stays alive until its dispatch returns
    });
    second = d->addEventListener("x", [&](Event&) { log.push_back("second"); });
    // Watches without owning. It must be expired after the dispatch, which shows that the
    // dispatcher lived just long enough to finish.
    std::weak_ptr<EventDispatcher> weak = d;
    d->dispatchEvent("x");
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(EventDispatcher, ListenerFailureReachesSenderAndLeavesDispatcherUsable) {
    EventDispatcher d;
    int calls = 0;
    (void)d.addEventListener("x", [&](Event&) {
        ++calls;
        throw std::runtime_error("bad");
    });
    EXPECT_THROW(d.dispatchEvent("x"), std::runtime_error);
    // The second dispatch shows that the failure neither detached the listener nor left the
    // dispatcher stuck in its first dispatch.
    EXPECT_THROW(d.dispatchEvent("x"), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

TEST(EventDispatcher, ScopedConnectionDetachesAndHasListenerFollows) {
    EventDispatcher d;
    int n = 0;
    {
        ScopedConnection c = d.addEventListener("x", [&](Event&) { ++n; });
        EXPECT_TRUE(d.hasEventListener("x"));
        d.dispatchEvent("x");
    }
    EXPECT_FALSE(d.hasEventListener("x"));
    d.dispatchEvent("x");
    EXPECT_EQ(n, 1);
}

TEST(EventDispatcher, ConnectionOutlivingDispatcherIsHarmless) {
    Connection c;
    {
        EventDispatcher d;
        c = d.addEventListener("x", [](Event&) {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    // Must do nothing, as the dispatcher it belonged to is gone.
    c.disconnect();
}

TEST(EventDispatcher, RedispatchedEventIsAClone) {
    EventDispatcher a, b;
    Event* seenByB = nullptr;
    (void)a.addEventListener("x", [&](Event& e) { b.dispatchEvent(e); });
    (void)b.addEventListener("x", [&](Event& e) {
        seenByB = &e;
        EXPECT_EQ(e.target(), &b);
    });
    Event e("x");
    a.dispatchEvent(e);
    EXPECT_NE(seenByB, &e);
    // Passing the event on must not change the target seen by the first sender, which is why b
    // works on a copy.
    EXPECT_EQ(e.target(), &a);
    EXPECT_EQ(e.toString(), "[Event type=\"x\" bubbles=false cancelable=false]");
}
