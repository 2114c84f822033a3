/*
 * Turns server answers for the double-up and bonus games into state that can be shown, then
 * announces it on the context bus. Both deal methods finish their changes before dispatching, so
 * listeners can read the model at once. Without a bus the state still changes, but no event goes
 * out.
 */
#include "modules/common/model/SlotModel.h"

#include "framework/utils/NumberUtil.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

SlotModel::SlotModel() { deck_.shuffle(); }
SlotModel::~SlotModel() = default;

void SlotModel::inject(vp::Injector& injector) { bus_ = injector.get<vp::ContextBus>(); }

void SlotModel::dealHand(const std::shared_ptr<DoubleGameResultVO>& r) {
    deck_.reset();
    deck_.shuffle();
    doubleResult_ = r;
    r->userCardSelectedIndex = doubleCardSelectedNumber;
    // A dealer card kept in the model takes precedence over the one in the result.
    if (doubleGameDealerCard) r->dealerCard = doubleGameDealerCard;
    const std::optional<Card> dealer =
        r->dealerCard && r->dealerCard->card ? std::optional<Card>(*r->dealerCard->card) : std::nullopt;
    // The loss is tested before the draw, so a result of 0 counts as lost even with isDraw set.
    const bool lost = r->result == 0;
    std::optional<Card> picked;
    if (!dealer) picked = deck_.dealTopCard();  // no dealer card shown: nothing to compare with
    else if (lost) picked = deck_.dealLosePlayerCard(*dealer);
    else if (r->isDraw) picked = deck_.dealSamePlayerCard(*dealer);
    else picked = deck_.dealWinPlayerCard(*dealer);
    r->selectedCard = std::make_shared<CardVO>(picked ? std::make_shared<Card>(*picked) : nullptr);

    auto others = deck_.dealHand(3);
    if ((lost || r->isDraw) && dealer) {
        // One of the cards not picked always beats the dealer, and is never an ace.
        const auto at = static_cast<std::size_t>(NumberUtil::randomIntegerWithinRange(0, 2));
        const std::int32_t low = static_cast<std::int32_t>(dealer->value()) + 1;
        // A dealer value of 5 gives the bounds 6 and 12; a value of 12 makes low 13, so the card
        // is set to 13.
        const std::int32_t value = low > 12 ? 13 : NumberUtil::randomIntegerWithinRange(low, 12);
        if (at < others.size() && others[at]) others[at]->setValue(static_cast<std::uint32_t>(value));
    }
    r->hand.clear();
    for (auto& c : others) r->hand.push_back(std::make_shared<CardVO>(c ? std::make_shared<Card>(*c) : nullptr));
    if (bus_) bus_->dispatchEvent(SlotEvent(SlotEvent::HAND_DEALT, EventData(r)));
}

void SlotModel::dealBonus(const vp::Json& resData) {
    // The old total stays readable until the next round's first answer. From step 1, prizes of 50,
    // 30 and 0 give totals 50, 80, 80 and steps 2, 3, 1.
    if (bonusCurrentStep == 1) bonusTotalWin = 0;
    const std::uint32_t prize = vp::json::uintField(resData, "result");
    bonusTotalWin += prize;
    ++bonusCurrentStep;
    if (prize == 0) bonusCurrentStep = 1;
    if (bus_) bus_->dispatchEvent(SlotEvent(SlotEvent::BONUS_DEALT, EventData(resData)));
}

}  // namespace velmar
