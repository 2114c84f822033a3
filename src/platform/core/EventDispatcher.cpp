/*
 * Keeps listeners in a table by event type and runs them synchronously, first on the sender, then
 * on its ancestors if the event bubbles. The table is shared: connections hold it weakly, and a
 * running delivery holds it strongly, so either can outlast the dispatcher. Removal both flags a
 * listener and takes it out of its list, because a delivery walks a copy of that list and learns
 * of the removal only from the flag.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace vp {

namespace detail {
struct Listener {
    std::string type;
    bool hasKey = false;
    ListenerKey key;
    vp::Listener fn;
    bool removed = false;
};

struct ListenerTable {
    std::unordered_map<std::string, std::vector<std::shared_ptr<Listener>>> byType;

    // Needs a caller that holds its own pointer: a reference into the list itself would dangle
    // during the erase. A list that becomes empty leaves the map, which invalidates iterators to
    // it.
    void remove(const std::shared_ptr<Listener>& l) {
        if (l->removed) return;
        l->removed = true;
        auto it = byType.find(l->type);
        if (it == byType.end()) return;
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), l), v.end());
        if (v.empty()) byType.erase(it);
    }
};
}  // namespace detail

void Connection::disconnect() {
    auto t = table_.lock();
    auto l = listener_.lock();
    if (t && l) t->remove(l);
    table_.reset();
    listener_.reset();
}

bool Connection::connected() const {
    auto l = listener_.lock();
    return l && !l->removed && !table_.expired();
}

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {}

EventDispatcher::~EventDispatcher() {
    // A delivery may still be walking its snapshot when a listener destroys the dispatcher; the
    // flags make it skip the rest.
    for (auto& [type, list] : table_->byType)
        for (auto& l : list) l->removed = true;
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const auto& [type, list] : table_->byType) n += list.size();
    return n;
}

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto l = std::make_shared<detail::Listener>();
    l->type = type;
    l->fn = std::move(fn);
    table_->byType[type].push_back(l);
    return Connection(table_, l);
}

Connection EventDispatcher::addEventListener(const std::string& type, const ListenerKey& key, Listener fn) {
    auto& list = table_->byType[type];
    for (auto& existing : list)
        if (existing->hasKey && existing->key == key) return Connection(table_, existing);
    auto l = std::make_shared<detail::Listener>();
    l->type = type;
    l->hasKey = true;
    l->key = key;
    l->fn = std::move(fn);
    list.push_back(l);
    return Connection(table_, l);
}

void EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return;
    for (auto& l : it->second) {
        if (l->hasKey && l->key == key) {
            auto keep = l;
            table_->remove(keep);
            return;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = table_->byType.find(type);
    return it != table_->byType.end() && !it->second.empty();
}

void EventDispatcher::wrongEventClass(const Event& e) {
    throw std::logic_error("listener expects another event class for " + e.toString());
}

void EventDispatcher::deliver(Event& e) {
    auto table = table_;  // survives the dispatcher's death inside a listener
    auto it = table->byType.find(e.type());
    if (it == table->byType.end()) return;
    // Copied because a listener may attach or detach here, which can reallocate the list or erase
    // its map entry.
    const auto snapshot = it->second;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        e.currentTarget_ = this;
        l->fn(e);  // the snapshot keeps the listener alive if it detaches itself
        if (e.stoppedImmediate_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // The target stays set after a dispatch, so sending the same object again comes here. The
    // result then comes from the clone; the original's flags do not change.
    if (event.target_ != nullptr) {
        auto copy = event.clone();
        assert(copy->target_ == nullptr);
        return dispatchEvent(*copy);
    }
    // Keep the sender and every ancestor on the way alive until the dispatch returns.
    std::vector<std::shared_ptr<EventDispatcher>> alive;
    // The whole path is fixed before a listener runs, so moving an object to another parent
    // meanwhile does not change who is visited.
    std::vector<EventDispatcher*> path{this};
    if (auto self = weak_from_this().lock()) alive.push_back(std::move(self));
    if (event.bubbles()) {
        for (auto* p = eventParent(); p; p = p->eventParent()) {
            path.push_back(p);
            if (auto s = p->weak_from_this().lock()) alive.push_back(std::move(s));
        }
    }
    event.target_ = this;
    struct Reset {
        Event& e;
        // Runs on a listener's exception too.
        ~Reset() { e.currentTarget_ = nullptr; }
    } reset{event};
    for (auto* d : path) {
        d->deliver(event);
        // Checked only between dispatchers: after stopPropagation the remaining listeners of the
        // current one still run, while stopImmediatePropagation sets both flags and ends both
        // loops.
        if (event.stopped_) break;
    }
    return !event.defaultPrevented_;
}

}  // namespace vp
