#pragma once

#include <cassert>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"

namespace vp {

class Injector;
namespace detail {
struct CommandKeeper;
}

// One run of a mapped command: made fresh for each event, handed that event,
// injected, executed inside the dispatch and dropped, unless it detains itself.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual void execute() = 0;

protected:
    // The event that triggered the command; valid during inject() and execute().
    // A detained command copies what it needs of it.
    template <class E = Event>
    E& event() const {
        assert(event_ && "the event is only available while the command runs");
        auto* typed = dynamic_cast<E*>(event_);
        assert(typed && "the event is not of the asked-for class");
        return *typed;
    }

    // Keeps this command alive after execute() until release() or the disposal of its context.
    void detain();
    // Lets go of a detained command: its listeners and pending calls go at once;
    // the object itself is dropped after the current call stack unwinds.
    void release();
    bool detained() const { return detained_; }

    // Listeners and delayed calls that die with the command.
    ConnectionBag& listeners() { return listeners_; }
    TaskScope& tasks() { return tasks_; }

private:
    friend class CommandMap;
    friend struct detail::CommandKeeper;
    void drop();

    Event* event_ = nullptr;
    std::weak_ptr<Command> self_;
    std::weak_ptr<detail::CommandKeeper> keeper_;
    bool detained_ = false;
    ConnectionBag listeners_;
    TaskScope tasks_;
};

}  // namespace vp
