/*
 * Wires the two root contexts, each from its own set of preparation steps. Both map the one-shot
 * start-up command before calling the base startup, so the mapping is in place for whatever that
 * call dispatches. The Android variant uses the mobile views and Google Play services and prepares
 * its services last, after the controllers.
 */
#include "MainContextAndroidPlay.h"

#include "controller/startup/PrepareControllers.h"
#include "controller/startup/PrepareModels.h"
#include "controller/startup/PrepareServices.h"
#include "controller/startup/PrepareViews.h"
#include "controller/startup/StartupCommand.h"

namespace velmar {

void MainContextAndroidPlay::startup() {
    auto view = contextView();
    PrepareModels(injector(), view);
    PrepareViewsMobile(injector(), mediatorMap(), view);
    PrepareControllers(injector(), commandMap(), moduleCommandMap(), view);
    PrepareServicesGooglePlay(injector(), view);
    commandMap().mapEvent<StartupCommand>(STARTUP_COMPLETE, true);
    vp::Context::startup();
}

void MainContext::startup() {
    auto view = contextView();
    PrepareModels(injector(), view);
    PrepareServices(injector(), view);
    PrepareViews(injector(), mediatorMap(), view);
    PrepareControllers(injector(), commandMap(), moduleCommandMap(), view);
    commandMap().mapEvent<StartupCommand>(STARTUP_COMPLETE, true);
    vp::Context::startup();
}

}  // namespace velmar
