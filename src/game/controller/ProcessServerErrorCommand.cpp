#include "controller/ProcessServerErrorCommand.h"

#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/vo/ServerErrorVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/Log.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static vp::Logger l("ProcessServerErrorCommand");
    return l;
}

}  // namespace

void ProcessServerErrorCommand::inject(vp::Injector& in) {
    dataAccessor = in.get<ServerDataService>();
    contextBus_ = in.get<vp::ContextBus>();
}

void ProcessServerErrorCommand::execute() {
    auto& e = event<ServerEvent>();
    contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));

    auto error = e.serverData.record<ServerErrorVO>();
    std::uint32_t code = error ? error->errorCode : 100;
    if (code == 0 && !ServerMethod::isGameStep(e.serverMethod)) return;

    logger().debug("Ошибка в методе {}!!!\n{}", e.serverMethod,
                   vp::Log::escaped(error && error->errorMessage ? *error->errorMessage : ""));

    auto popup = std::make_shared<SmallPopup>();
    std::weak_ptr<ServerDataService> service = dataAccessor;
    std::weak_ptr<vp::EventDispatcher> bus = contextBus_;
    // Attached before the popup is shown, so it runs before the popup manager's
    // and the popup mediator's own reactions to "close". The popup owns it: it
    // holds nothing but weak references and goes with the popup.
    (void)popup->addEventListener("close", [service, bus](vp::Event&) {
        if (auto s = service.lock()) s->reset();
        if (auto b = bus.lock()) {
            b->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
            b->dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
        }
    });
    popup->initInstance(SmallPopup::CONNECTION_PROBLEMS, nullptr);
    PopupManager::showPopup(popup);
    contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));
}

}  // namespace velmar
