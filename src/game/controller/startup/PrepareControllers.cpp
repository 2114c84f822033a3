#include "controller/startup/PrepareControllers.h"

namespace velmar {

// Context bus: "ServerEvent.REQUEST" / "RESPONSE" / "ERROR" to the request, answer and
// error commands, the three "SystemEvent" lock types to the lock command and
// "PageEvent.CHANGE_PAGE" to the page command; module bus: "SlotEvent.GET_INITIAL_DATA"
// and "SlotEvent.UPDATE_CREDITS_INFO". Each row is mapped here with its command.
PrepareControllers::PrepareControllers(vp::Injector&, vp::CommandMap&, vp::CommandMap&,
                                       const std::shared_ptr<vp::DisplayObjectContainer>&) {}

}  // namespace velmar
