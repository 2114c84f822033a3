#include "modules/common/model/SlotModel.h"

#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

SlotModel::SlotModel() = default;
SlotModel::~SlotModel() = default;

void SlotModel::inject(vp::Injector& injector) { bus_ = injector.get<vp::ContextBus>(); }

void SlotModel::dealBonus(const vp::Json& resData) {
    if (bonusCurrentStep == 1) bonusTotalWin = 0;
    const std::uint32_t prize = vp::json::uintField(resData, "result");
    bonusTotalWin += prize;
    ++bonusCurrentStep;
    if (prize == 0) bonusCurrentStep = 1;
    if (bus_) bus_->dispatchEvent(SlotEvent(SlotEvent::BONUS_DEALT, EventData(resData)));
}

}  // namespace velmar
