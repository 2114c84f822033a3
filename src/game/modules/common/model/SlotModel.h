#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "model/vo/ValueObject.h"
#include "modules/common/cards/Deck.h"
#include "platform/io/Json.h"

namespace vp {
class EventDispatcher;
class Injector;
}  // namespace vp

namespace velmar {

class DoubleGameResultVO;
class CardVO;

// The state of one open slot machine that is not the player's account: the lines
// and stake in play, the pending win, the free-spin counters and the bookkeeping
// of the bonus and double-up games. One per opened slot (a singleton of the slot
// module's injector); its events go out on the slot module's context bus.
class SlotModel {
public:
    SlotModel();
    ~SlotModel();
    // Takes the slot module's context bus.
    void inject(vp::Injector& injector);
    void setEventDispatcher(std::shared_ptr<vp::EventDispatcher> bus) { bus_ = std::move(bus); }

    std::uint32_t currentLinesCount = 0;
    double currentStake = std::numeric_limits<double>::quiet_NaN();  // unset until the first spin
    double currentWin = 0;                                            // whole coins, not yet credited
    std::uint32_t freeSpinLeft = 0;
    std::uint32_t freeSpinsTotal = 0;  // over the whole visit
    std::uint32_t doubleCardSelectedNumber = 0;
    std::shared_ptr<CardVO> doubleGameDealerCard;
    std::uint32_t bonusTotalWin = 0;
    std::uint32_t bonusCurrentStep = 1;  // 6: the fifth pick has won
    std::uint32_t bonusItemSelectedNumber = 0;
    Text spinType;

    const std::shared_ptr<DoubleGameResultVO>& doubleResult() const { return doubleResult_; }

    // Completes a double-up result that holds `result` and `isDraw` with the cards
    // shown for it, keeps it as doubleResult and announces "SlotEvent.HAND_DEALT".
    // The server decides only lost, drawn or won; the cards are the client's choice.
    void dealHand(const std::shared_ptr<DoubleGameResultVO>& result);
    // Books one bonus answer {result, stepArray, itemIndex} and passes it on as
    // "SlotEvent.BONUS_DEALT".
    void dealBonus(const vp::Json& resData);

private:
    std::shared_ptr<vp::EventDispatcher> bus_;
    std::shared_ptr<DoubleGameResultVO> doubleResult_;
    Deck deck_{false};
};

}  // namespace velmar
