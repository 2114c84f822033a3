/*
 * Carries one bonus pick from the slot model to the server and books the answer in the same model,
 * staying detained in between.
 */
#include "modules/common/controller/StartBonusGameCommand.h"

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"

namespace velmar {

void StartBonusGameCommand::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    slotModel_ = in.get<SlotModel>();
    dataService_ = in.get<ServerDataService>();
    moduleBus_ = in.get<vp::ModuleBus>();
}

void StartBonusGameCommand::execute() {
    detain();
    // Listening starts before the request goes out, so the answer cannot arrive unheard.
    listeners() += moduleBus_->addEventListener(SlotEvent::BONUS_GAME_RESULT, this, &StartBonusGameCommand::onResult);
    const std::uint32_t slotId = model_->currentSlot ? model_->currentSlot->slotId : 0;
    // The stored pick is sent one higher: a stored 0 goes out as 1.
    dataService_->bonus(vp::json::wrapUint(slotModel_->currentStake), slotModel_->bonusCurrentStep,
                        slotModel_->bonusItemSelectedNumber + 1, slotId);
}

void StartBonusGameCommand::onResult(vp::Event& e) {
    // Dropped before booking, so a further result dispatched meanwhile is not booked by this
    // command too.
    listeners().clear();
    const vp::Json* answer = static_cast<SlotEvent&>(e).eventData.json();
    slotModel_->dealBonus(answer ? *answer : vp::Json::object());
    release();
}

}  // namespace velmar
