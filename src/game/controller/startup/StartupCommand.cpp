/*
 * Fetches the model, the server client and the root container, then adds the application view
 * before telling the preloader to go. The root comes from lock(), so it can be null, and execute()
 * then does nothing.
 */
#include "controller/startup/StartupCommand.h"

#include "events/AppPreloaderEvent.h"
#include "model/ApplicationModel.h"
#include "platform/mvc/Context.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/ApplicationView.h"

namespace velmar {

void StartupCommand::inject(vp::Injector& injector) {
    model = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    root_ = injector.get<vp::ContextView>()->lock();
}

void StartupCommand::execute() {
    if (!root_) return;
    root_->addChild(std::make_shared<ApplicationView>());
    root_->dispatchEvent(AppPreloaderEvent(AppPreloaderEvent::REMOVE));
}

}  // namespace velmar
