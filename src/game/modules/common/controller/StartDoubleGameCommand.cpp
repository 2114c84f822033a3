/*
 * Turns a finished hand into a risk request: the step comes from the event, the amount from the
 * slot model's pending win, and the command does not wait for the answer.
 */
#include "modules/common/controller/StartDoubleGameCommand.h"

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"

namespace velmar {

void StartDoubleGameCommand::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    slotModel_ = in.get<SlotModel>();
    dataService_ = in.get<ServerDataService>();
}

void StartDoubleGameCommand::execute() {
    const vp::Json* hand = event<SlotEvent>().eventData.json();
    // A hand event without a JSON payload is risked as step 0.
    const std::uint32_t step = hand ? vp::json::uintField(*hand, "step") : 0;
    const std::uint32_t slotId = model_->currentSlot ? model_->currentSlot->slotId : 0;
    dataService_->risk(vp::json::wrapUint(slotModel_->currentWin), step, slotId);
}

}  // namespace velmar
