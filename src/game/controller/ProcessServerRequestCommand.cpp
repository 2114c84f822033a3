/*
 * Asks for the screen lock on the context bus when a request's method is not a background one; for
 * background methods it does nothing.
 */
#include "controller/ProcessServerRequestCommand.h"

#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerMethod.h"

namespace velmar {

void ProcessServerRequestCommand::inject(vp::Injector& in) { contextBus_ = in.get<vp::ContextBus>(); }

void ProcessServerRequestCommand::execute() {
    auto& e = event<ServerEvent>();
    if (!ServerMethod::isBackground(e.serverMethod)) contextBus_->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
}

}  // namespace velmar
