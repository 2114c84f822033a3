#include "controller/ProcessServerRequestCommand.h"

#include "controller/ServerAnswerPayloads.h"
#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void ProcessServerRequestCommand::inject(vp::Injector& in) { contextBus_ = in.get<vp::ContextBus>(); }

void ProcessServerRequestCommand::execute() {
    auto& e = event<ServerEvent>();
    if (!answer_payloads::isBackgroundMethod(e.serverMethod)) contextBus_->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
}

}  // namespace velmar
