/*
 * Wires an injector, two buses, two command maps and a mediator map together, and takes them apart
 * once. The constructor only builds and binds; begin() then decides whether startup runs now, when
 * the view arrives or not at all. runStartup() lets it through once, and not after dispose(),
 * which the destructor also calls.
 */
#include "platform/mvc/Context.h"

#include <cassert>

#include "platform/display/DisplayEvents.h"

namespace vp {

Context::Context(const std::shared_ptr<DisplayObjectContainer>& contextView, bool autoStartup,
                 std::shared_ptr<Injector> parentInjector)
    : contextView_(contextView), autoStartup_(autoStartup) {
    assert(contextView && "a context needs a context view");
    injector_ = parentInjector ? parentInjector->createChild() : Injector::create();
    bus_ = std::make_shared<ContextBus>();
    moduleBus_ = parentInjector && parentInjector->hasMapping<ModuleBus>() ? parentInjector->get<ModuleBus>()
                                                                            : std::make_shared<ModuleBus>();
    commandMap_ = std::make_shared<CommandMap>(*bus_, injector_);
    moduleCommandMap_ = std::make_shared<CommandMap>(*moduleBus_, injector_);
    mediatorMap_ = std::make_shared<MediatorMap>(contextView, injector_);
    injector_->mapValue(bus_);
    injector_->mapValue(moduleBus_);
    // Bindings are keyed by type, so binding moduleCommandMap_ as well would replace this one.
    injector_->mapValue(commandMap_);
    injector_->mapValue(mediatorMap_);
    injector_->mapValue(std::make_shared<ContextView>(ContextView{contextView}));
}

Context::~Context() { Context::dispose(); }

void Context::begin() {
    if (!autoStartup_) return;
    auto view = contextView_.lock();
    if (!view) return;
    if (view->isOnStage()) {
        runStartup();
        return;
    }
    arrival_ = view->addEventListener(DisplayEvents::ADDED_TO_STAGE, [this](Event&) {
        arrival_.disconnect();
        runStartup();
    });
}

void Context::runStartup() {
    if (started_ || disposed_) return;
    // Set before the call, so a startup() that leads back here does not run twice.
    started_ = true;
    startup();
}

void Context::startup() { bus_->dispatchEvent(STARTUP_COMPLETE); }

void Context::dispose() {
    if (disposed_) return;
    disposed_ = true;
    arrival_.disconnect();
    // Mediators go first, while the injector's bindings are still there for onRemove() to use.
    mediatorMap_->dispose();
    commandMap_->dispose();
    moduleCommandMap_->dispose();
    tasks_.cancelAll();
    injector_->clear();
}

}  // namespace vp
