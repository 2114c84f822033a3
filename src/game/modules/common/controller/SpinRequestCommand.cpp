/*
 * Takes a spin request off the module bus, records its lines and stake in the slot model and sends
 * the matching "basic" request. An event without a request is logged and dropped.
 */
#include "modules/common/controller/SpinRequestCommand.h"

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "platform/core/Log.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"

namespace velmar {

void SpinRequestCommand::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    slotModel_ = in.get<SlotModel>();
    dataService_ = in.get<ServerDataService>();
}

void SpinRequestCommand::execute() {
    const auto* request = event<SlotEvent>().eventData.get<SpinRequestVO>();
    if (!request) {
        static vp::Logger log("SpinRequestCommand");
        log.error("a spin without its request");
        return;
    }
    // Stored before sending because the sequencer builds each free spin of a run from these two
    // values.
    slotModel_->currentLinesCount = request->linesCount;
    slotModel_->currentStake = request->stake;
    // Without an open slot the request carries slot id 0.
    const std::uint32_t slotId = model_->currentSlot ? model_->currentSlot->slotId : 0;
    dataService_->basic(vp::json::wrapUint(slotModel_->currentStake), slotModel_->currentLinesCount, true, slotId);
}

}  // namespace velmar
