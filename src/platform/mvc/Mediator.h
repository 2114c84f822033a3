#pragma once

#include <cassert>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayObject.h"
#include "platform/mvc/Buses.h"

namespace vp {

class Injector;

// Speaks for one view: made when the view enters the stage below its context
// view, injected, then registered (onRegister) before the view's own
// added-to-stage listeners run; removed (onRemove) when the view leaves the
// stage or its context is disposed. Everything attached through listen() and
// every call scheduled through tasks() goes with it. onRemove is skipped only
// when the view itself has already died.
class Mediator {
public:
    Mediator() = default;
    virtual ~Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    virtual void onRegister() {}
    virtual void onRemove() {}

    bool registered() const { return registered_; }

protected:
    template <class V = DisplayObject>
    V& view() const {
        auto* typed = dynamic_cast<V*>(viewPtr().get());
        assert(viewPtr() && "the mediator's view is gone");
        assert(typed && "the view is not of the asked-for class");
        return *typed;
    }
    // The view is held weakly: a module root holds its context, which holds this.
    std::shared_ptr<DisplayObject> viewPtr() const { return view_.lock(); }

    // The context's own bus and the bus shared by all contexts.
    ContextBus& bus() const {
        assert(bus_);
        return *bus_;
    }
    ModuleBus& moduleBus() const {
        assert(moduleBus_);
        return *moduleBus_;
    }
    void dispatch(Event& e) { bus().dispatchEvent(e); }
    void dispatch(Event&& e) { bus().dispatchEvent(e); }
    void dispatchToModules(Event& e) { moduleBus().dispatchEvent(e); }
    void dispatchToModules(Event&& e) { moduleBus().dispatchEvent(e); }

    // Attaches a listener that the mediator's removal detaches, on any dispatcher
    // (its view, a bus, a model).
    Connection listen(EventDispatcher& on, const std::string& type, Listener fn) {
        auto c = on.addEventListener(type, std::move(fn));
        listeners_.add(c);
        return c;
    }
    template <class T, class M>
    Connection listen(EventDispatcher& on, const std::string& type, T* self, M method) {
        auto c = on.addEventListener(type, self, method);
        listeners_.add(c);
        return c;
    }
    ConnectionBag& listeners() { return listeners_; }
    // Delayed calls, timers, frame work and tweens that die with the mediator.
    TaskScope& tasks() { return tasks_; }

private:
    friend class MediatorMap;
    std::weak_ptr<DisplayObject> view_;
    bool registered_ = false;
    std::shared_ptr<ContextBus> bus_;
    std::shared_ptr<ModuleBus> moduleBus_;
    ConnectionBag listeners_;
    TaskScope tasks_;
};

}  // namespace vp
