/*
 * Keeps one process-wide list that pairs a stage with the object taking its keys, both held weakly
 * so that an entry keeps neither alive. The three public functions look entries up through find,
 * which first drops those with a dead side. A released or dead receiver therefore needs no cleanup
 * of its own, and a null from of means that nobody has taken the keys.
 */
#include "platform/display/KeyReceiver.h"

#include <algorithm>
#include <vector>

#include "platform/display/Stage.h"

namespace vp {

namespace {
struct Entry {
    std::weak_ptr<EventDispatcher> stage;
    std::weak_ptr<EventDispatcher> receiver;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}

// Two weak pointers share an owner when neither orders before the other; this needs no lock.
bool same(const std::weak_ptr<EventDispatcher>& a, const std::weak_ptr<EventDispatcher>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The entry of a live stage, after dropping those of gone stages and receivers.
Entry* find(Stage& stage) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return x.stage.expired() || x.receiver.expired(); }),
            e.end());
    const std::weak_ptr<EventDispatcher> key = stage.weak_from_this();
    for (auto& x : e)
        if (same(x.stage, key)) return &x;
    return nullptr;
}
}  // namespace

namespace KeyReceiver {

void set(Stage& stage, const std::shared_ptr<EventDispatcher>& receiver) {
    if (stage.weak_from_this().expired()) return;  // a stage nobody owns keeps its keys
    if (Entry* x = find(stage)) x->receiver = receiver;
    else entries().push_back({stage.weak_from_this(), receiver});
}

void release(Stage& stage, const EventDispatcher* receiver) {
    Entry* x = find(stage);
    if (x && x->receiver.lock().get() == receiver) x->receiver.reset();
}

std::shared_ptr<EventDispatcher> of(Stage& stage) {
    Entry* x = find(stage);
    return x ? x->receiver.lock() : nullptr;
}

}  // namespace KeyReceiver

}  // namespace vp
