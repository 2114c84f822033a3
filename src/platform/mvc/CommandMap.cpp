/*
 * Keeps a command alive for as long as it asks to be, and tears it down when it is let go. Running
 * lends a command its event and gives it weak links to itself and to the map's keeper. detain()
 * uses those two links to store a shared pointer in the keeper, so the command outlives the
 * listener call that made it. release() takes it out again and ends in drop(), which clears its
 * listeners and cancels its calls.
 */
#include "platform/mvc/CommandMap.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace vp {

namespace detail {

void CommandKeeper::keep(const std::shared_ptr<Command>& c) {
    // A second detain() adds no second entry, so one release() is enough.
    if (std::find(detained.begin(), detained.end(), c) == detained.end()) detained.push_back(c);
}

void CommandKeeper::release(Command* c) {
    auto it = std::find_if(detained.begin(), detained.end(), [c](auto& d) { return d.get() == c; });
    if (it == detained.end()) return;
    auto keep = std::move(*it);
    detained.erase(it);
    keep->drop();
    // The command may be releasing itself from one of its own listeners: the
    // object goes on the next pump, after that call has returned.
    if (Scheduler::hasInstance()) (void)Scheduler::instance().callLater(0, [keep] {});
}

void CommandKeeper::releaseAll() {
    // The list is moved out before any drop() runs, so a command kept or released meanwhile cannot
    // disturb the loop.
    auto all = std::move(detained);
    detained.clear();
    for (auto& c : all) c->drop();
    if (Scheduler::hasInstance() && !all.empty()) (void)Scheduler::instance().callLater(0, [all] {});
}

}  // namespace detail

std::string Command::eventClassName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangled text is malloc'ed, so it is freed here once name holds a copy; freeing null
    // does nothing.
    std::free(readable);
    return name;
}

void CommandMap::ignored(Command& command, const std::type_info& commandClass, const WrongEventClass& wrong) {
    static const Logger log("CommandMap");
    log.error("{} ignored its event: {}", Command::eventClassName(commandClass), wrong.what());
    command.release();
}

void Command::detain() {
    auto keeper = keeper_.lock();
    auto self = self_.lock();
    if (!keeper || !self) return;  // its context is gone: nothing to wait for
    detained_ = true;
    keeper->keep(self);
}

void Command::release() {
    if (!detained_) return;
    if (auto keeper = keeper_.lock()) keeper->release(this);
    else drop();
}

void Command::drop() {
    detained_ = false;
    listeners_.clear();
    tasks_.cancelAll();
}

CommandMap::CommandMap(EventDispatcher& bus, const std::shared_ptr<Injector>& injector)
    : bus_(bus), injector_(injector), keeper_(std::make_shared<detail::CommandKeeper>()) {}

CommandMap::~CommandMap() { dispose(); }

std::vector<CommandMap::Mapping>::const_iterator CommandMap::find(const std::string& type, std::type_index id) const {
    // Both parts must match: one command mapped to two event types has two entries.
    return std::find_if(mappings_.begin(), mappings_.end(),
                        [&](const Mapping& m) { return m.type == type && m.command == id; });
}

void CommandMap::unmap(const std::string& type, std::type_index id) {
    auto it = find(type, id);
    if (it != mappings_.end()) mappings_.erase(it);
}

void CommandMap::unmapAll() { mappings_.clear(); }

void CommandMap::dispose() {
    unmapAll();
    keeper_->releaseAll();
}

CommandMap::Running::Running(const std::shared_ptr<Command>& c, Event& e, std::weak_ptr<detail::CommandKeeper> keeper)
    : command(*c) {
    c->event_ = &e;
    c->self_ = c;
    c->keeper_ = std::move(keeper);
}

// The event is only borrowed for the run. keeper_ stays set, so a detained command can still
// release itself later.
CommandMap::Running::~Running() { command.event_ = nullptr; }

}  // namespace vp
