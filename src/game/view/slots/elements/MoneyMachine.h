#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"

namespace velmar {

class UserVO;
class TwinButton;

// The lobby's free-coins machine (drawn clip "mcMoneyMachine"): coins accrue at the
// server's speed (coins per minute) since the last collect, up to the bank, counted
// from the server's clock and advanced by its own 30 s ticks. It dispatches
// "SlotEvent.MONEY_MACHINE_COLLECT" (the coins) when collected and
// "SlotEvent.BONUS_COMPLETE_LOCAL_PUSH" ({pushTime: ms}) when it wants a notification.
class MoneyMachine : public vp::SymbolClip {
public:
    static constexpr double TICK_SECONDS = 30;
    static constexpr std::int64_t FILL_NOTICE_DELAY_MS = 10 * 60000;
    static constexpr std::int64_t FULL_NOTICE_DELAY_MS = 60 * 60000;

    MoneyMachine();
    ~MoneyMachine() override;

    void initInstance();
    // Restarts the machine from the user's server time, last collect, speed and bank.
    void startMoneyCounter(const UserVO& currentUser);
    void destroy() {}

    // "YYYY-MM-DD hh:mm:ss" read as local time, in ms since the epoch; none when unreadable.
    static std::optional<std::int64_t> parseServerTime(const std::string& text);

    std::uint32_t moneyCount() const { return _moneyCount; }
    TwinButton* collectBtn() const { return _collectBtn.get(); }
    bool tickPending() const { return tick_.pendingCount() > 0; }

private:
    void updateMoneyCounter();
    void onCollect();
    void askNotification(std::int64_t atMillis);

    std::unique_ptr<TwinButton> _collectBtn;
    std::uint32_t _moneyCount = 0;
    std::optional<std::int64_t> _currentDate;
    std::optional<std::int64_t> _lastBonusDate;
    std::uint32_t _machineSpeed = 0;
    std::uint32_t _machineMaxBank = 0;
    vp::TaskScope tick_;
};

}  // namespace velmar
