#include "controller/startup/PrepareControllers.h"

#include "controller/ChangePageCommand.h"
#include "controller/GetInitialDataCommand.h"
#include "controller/LockAppCommand.h"
#include "controller/ProcessServerErrorCommand.h"
#include "controller/ProcessServerRequestCommand.h"
#include "controller/ProcessServerResponseCommand.h"
#include "controller/UpdateCreditsCommand.h"
#include "events/PageEvent.h"
#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "modules/common/events/SlotEvent.h"

namespace velmar {

// Context bus: "ServerEvent.REQUEST" / "RESPONSE" / "ERROR" to the request, answer and
// error commands, the three "SystemEvent" lock types to the lock command and
// "PageEvent.CHANGE_PAGE" to the page command; module bus: "SlotEvent.GET_INITIAL_DATA"
// and "SlotEvent.UPDATE_CREDITS_INFO". Each row is mapped here with its command.
PrepareControllers::PrepareControllers(vp::Injector&, vp::CommandMap& commandMap, vp::CommandMap& moduleCommandMap,
                                       const std::shared_ptr<vp::DisplayObjectContainer>&) {
    commandMap.mapEvent<ProcessServerRequestCommand, ServerEvent>(ServerEvent::REQUEST);
    commandMap.mapEvent<ProcessServerResponseCommand, ServerEvent>(ServerEvent::RESPONSE);
    commandMap.mapEvent<ProcessServerErrorCommand, ServerEvent>(ServerEvent::ERROR);
    commandMap.mapEvent<LockAppCommand, SystemEvent>(SystemEvent::LOCK_APP);
    commandMap.mapEvent<LockAppCommand, SystemEvent>(SystemEvent::UNLOCK_APP);
    commandMap.mapEvent<LockAppCommand, SystemEvent>(SystemEvent::FULL_UNLOCK_APP);
    commandMap.mapEvent<ChangePageCommand, PageEvent>(PageEvent::CHANGE_PAGE);
    moduleCommandMap.mapEvent<GetInitialDataCommand>(SlotEvent::GET_INITIAL_DATA);
    moduleCommandMap.mapEvent<UpdateCreditsCommand>(SlotEvent::UPDATE_CREDITS_INFO);
}

}  // namespace velmar
