/*
 * Reads the event's JSON payload as an unsigned number and passes it to the application model that
 * inject() fetched beforehand.
 */
#include "controller/UpdateCreditsCommand.h"

#include "model/ApplicationModel.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void UpdateCreditsCommand::inject(vp::Injector& in) { model_ = in.get<ApplicationModel>(); }

void UpdateCreditsCommand::execute() {
    auto& e = event<SlotEvent>();
    model_->updateCredits(vp::json::toUint(e.eventData.json()));
}

}  // namespace velmar
