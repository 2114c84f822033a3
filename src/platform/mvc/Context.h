#pragma once

#include <memory>
#include <utility>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"

namespace vp {

// The context view as its context's injector hands it out: held weakly, since
// the view usually holds its context.
struct ContextView {
    std::weak_ptr<DisplayObjectContainer> view;
    std::shared_ptr<DisplayObjectContainer> lock() const { return view.lock(); }
};

// A context: an injector, its own bus, a command map on that bus, a command map
// on the module bus and a mediator map over the context view's subtree.
//
// A context made without a parent injector is a root: it creates the module
// bus. A module context gets a child of the given injector (so it sees the
// parent's bindings and shares its singletons) and the parent's module bus.
//
// Its injector maps Injector, ContextBus, ModuleBus, CommandMap (the context
// bus's), MediatorMap and ContextView.
//
// Made with makeContext<C>(...): with automatic start-up, startup() runs at
// once when the context view is on the stage, otherwise when it arrives there.
class Context {
public:
    static constexpr const char* STARTUP_COMPLETE = "startupComplete";

    explicit Context(const std::shared_ptr<DisplayObjectContainer>& contextView, bool autoStartup = true,
                     std::shared_ptr<Injector> parentInjector = nullptr);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Mapping is done here by derived contexts, which end by calling Context::startup():
    // it sends "startupComplete" on the context bus.
    virtual void startup();
    // Removes every mediator (onRemove runs while the views may still be on the
    // stage), drops both command maps' mappings, lets go of detained commands and
    // every listener on the shared buses, cancels the context's calls, and drops
    // its injector's bindings. Derived contexts tear their own parts down first,
    // then call Context::dispose(). Disposing twice does nothing.
    virtual void dispose();
    bool disposed() const { return disposed_; }
    bool started() const { return started_; }

    Injector& injector() const { return *injector_; }
    const std::shared_ptr<Injector>& injectorPtr() const { return injector_; }
    ContextBus& bus() const { return *bus_; }
    ModuleBus& moduleBus() const { return *moduleBus_; }
    CommandMap& commandMap() const { return *commandMap_; }
    CommandMap& moduleCommandMap() const { return *moduleCommandMap_; }
    MediatorMap& mediatorMap() const { return *mediatorMap_; }
    // The context view; null once it died.
    std::shared_ptr<DisplayObjectContainer> contextView() const { return contextView_.lock(); }
    // Calls that die with the context.
    TaskScope& tasks() { return tasks_; }

private:
    template <class C, class... A>
    friend std::shared_ptr<C> makeContext(A&&... args);
    void begin();
    void runStartup();

    std::weak_ptr<DisplayObjectContainer> contextView_;  // a module root holds its context
    std::shared_ptr<Injector> injector_;
    std::shared_ptr<ContextBus> bus_;
    std::shared_ptr<ModuleBus> moduleBus_;
    std::shared_ptr<CommandMap> commandMap_;
    std::shared_ptr<CommandMap> moduleCommandMap_;
    std::shared_ptr<MediatorMap> mediatorMap_;
    ScopedConnection arrival_;
    TaskScope tasks_;
    bool autoStartup_ = true;
    bool started_ = false;
    bool disposed_ = false;
};

template <class C, class... A>
std::shared_ptr<C> makeContext(A&&... args) {
    static_assert(std::is_base_of_v<Context, C>);
    auto context = std::make_shared<C>(std::forward<A>(args)...);
    static_cast<Context&>(*context).begin();
    return context;
}

}  // namespace vp
