#pragma once

#include <memory>
#include <typeinfo>
#include <stdexcept>
#include <string>

#include "platform/core/Check.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"

namespace vp {

class Injector;
namespace detail {
struct CommandKeeper;
}

// A command asked for its event as a class that the event is not of: a bus (the
// module bus above all) may carry any event class under a mapped type. The command
// map that runs the command logs it, and the command's run ends there.
class WrongEventClass : public std::runtime_error {
public:
    WrongEventClass(const std::string& type, const std::string& wanted)
        : std::runtime_error("\"" + type + "\" is not a " + wanted) {}
};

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
    // A detained command copies what it needs of it. An event of another class
    // throws WrongEventClass, which ends the run (see there).
    template <class E = Event>
    E& event() const {
        check(event_ != nullptr, "a command's event is only available while the command runs");
        auto* typed = dynamic_cast<E*>(event_);
        if (!typed) throw WrongEventClass(event_->type(), eventClassName(typeid(E)));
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
    static std::string eventClassName(const std::type_info& type);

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
