#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/mvc/Command.h"
#include "platform/mvc/Injector.h"

namespace vp {

namespace detail {
// Holds the detained commands of one map; commands refer to it weakly.
struct CommandKeeper {
    std::vector<std::shared_ptr<Command>> detained;
    void keep(const std::shared_ptr<Command>& c);
    void release(Command* c);
    void releaseAll();
};
}  // namespace detail

// Runs commands for the events of one bus. Each mapping is a listener of its own,
// so commands run in the order they were mapped, among the bus's other listeners.
class CommandMap {
public:
    // The map refers to the injector weakly (the injector usually holds the map);
    // its owner keeps both alive.
    CommandMap(EventDispatcher& bus, const std::shared_ptr<Injector>& injector);
    ~CommandMap();
    CommandMap(const CommandMap&) = delete;
    CommandMap& operator=(const CommandMap&) = delete;

    // Runs a new C for every event of `type` whose class is E (or derived from it).
    // A one-shot mapping is removed before its first command runs.
    // Mapping the same command to the same type again changes nothing.
    template <class C, class E = Event>
    void mapEvent(const std::string& type, bool oneShot = false) {
        static_assert(std::is_base_of_v<Command, C>, "commands derive from vp::Command");
        static_assert(std::is_default_constructible_v<C>, "commands are default-constructible");
        const std::type_index id(typeid(C));
        if (find(type, id) != mappings_.end()) return;
        // Weak captures: the bus may be held by what the injector holds.
        std::weak_ptr<Injector> weakInjector = injector_;
        std::weak_ptr<detail::CommandKeeper> weakKeeper = keeper_;
        auto* self = this;
        Listener fn = [self, type, id, oneShot, weakInjector, weakKeeper](Event& e) {
            if constexpr (!std::is_same_v<E, Event>) {
                if (!dynamic_cast<E*>(&e)) return;
            }
            auto injector = weakInjector.lock();
            if (!injector) return;
            if (oneShot) self->unmap(type, id);  // `self` is not touched after this
            auto command = std::make_shared<C>();
            Running running(command, e, weakKeeper);
            try {
                injector->injectInto(*command);
                command->execute();
            } catch (const WrongEventClass& wrong) {
                ignored(*command, typeid(C), wrong);
            }
        };
        Mapping m{type, id, bus_.addEventListener(type, ListenerKey::named(this, type + "\n" + id.name()), std::move(fn))};
        mappings_.push_back(std::move(m));
    }
    template <class C>
    void unmapEvent(const std::string& type) {
        unmap(type, std::type_index(typeid(C)));
    }
    template <class C>
    bool hasEventCommand(const std::string& type) const {
        return find(type, std::type_index(typeid(C))) != mappings_.end();
    }
    std::size_t mappingCount() const { return mappings_.size(); }

    // Drops every mapping.
    void unmapAll();
    // Drops every mapping and lets go of the detained commands.
    void dispose();
    std::size_t detainedCount() const { return keeper_->detained.size(); }

private:
    struct Mapping {
        std::string type;
        std::type_index command;
        ScopedConnection connection;
    };
    std::vector<Mapping>::const_iterator find(const std::string& type, std::type_index id) const;
    void unmap(const std::string& type, std::type_index id);
    // A command whose event was of another class: logged, and let go if it detained itself.
    static void ignored(Command& command, const std::type_info& commandClass, const WrongEventClass& wrong);
    // Hands the event to a command for the time it runs.
    struct Running {
        Running(const std::shared_ptr<Command>& c, Event& e, std::weak_ptr<detail::CommandKeeper> keeper);
        ~Running();
        Command& command;
    };

    EventDispatcher& bus_;
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<detail::CommandKeeper> keeper_;
    std::vector<Mapping> mappings_;
};

}  // namespace vp
