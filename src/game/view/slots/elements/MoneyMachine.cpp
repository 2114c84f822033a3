/*
 * Works out the free coins from two server timestamps and a speed, shows them as "count/bank" and
 * sends the count out on collect. startMoneyCounter loads the state and calls updateMoneyCounter,
 * which recounts from the full elapsed time and arms its own next tick until the bank is full.
 * Collecting cancels that tick, so counting goes on only after another startMoneyCounter. The
 * collect button exists once initInstance has run.
 */
#include "view/slots/elements/MoneyMachine.h"

#include <cmath>
#include <ctime>

#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/TextField.h"
#include "platform/io/Json.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/TimeSource.h"

namespace velmar {

namespace {

// Whole digits of text[from, from + n); -1 when any is not a digit.
int digits(const std::string& text, std::size_t from, std::size_t n) {
    // Does no bounds check: the caller must know that the range lies inside the text.
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

MoneyMachine::MoneyMachine() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcMoneyMachine")) {}

MoneyMachine::~MoneyMachine() = default;

void MoneyMachine::initInstance() {
    if (_collectBtn) return;
    _collectBtn = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("collectMoneyBtn"), false);
    _collectBtn->addEventListener("click", [this](vp::Event&) { onCollect(); });
}

std::optional<std::int64_t> MoneyMachine::parseServerTime(const std::string& text) {
    // The last field ends at index 18, so 19 characters cover every read below. Separators are not
    // checked and trailing text is ignored, so "2024-01-02T03:04:05Z" is read too.
    if (text.size() < 19) return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime decide whether daylight saving applies. It also normalises the date, so February
    // 30 rolls into March instead of failing.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(t) * 1000;
}

void MoneyMachine::startMoneyCounter(const UserVO& currentUser) {
    // A tick left from an earlier start would form a second chain and advance _currentDate twice
    // per period.
    tick_.cancelAll();
    _currentDate = parseServerTime(currentUser.serverTime.value_or(""));
    _lastBonusDate = parseServerTime(currentUser.lastTimeBonusRecieved.value_or(""));
    _machineSpeed = currentUser.machineSpeed;
    _machineMaxBank = currentUser.machineBank;
    updateMoneyCounter();
    // The fill notification: shortly after the bank will be full, or an hour on
    // when it is full already. A machine that never fills asks for none.
    const std::int64_t now = nowMillis();
    if (_moneyCount >= _machineMaxBank) {
        askNotification(now + FULL_NOTICE_DELAY_MS);
    } else if (_machineSpeed > 0 && _currentDate && _lastBonusDate) {
        // At 20 coins a minute a coin takes 3000 ms, so a bank of 600 is full 30 minutes after the
        // last collect. The wait is the difference of two server times, added to `now` only
        // afterwards, so an offset between the two clocks does not shift it.
        const double fullAt = static_cast<double>(*_lastBonusDate) + _machineMaxBank * (60000.0 / _machineSpeed);
        const double missing = std::max(0.0, fullAt - static_cast<double>(*_currentDate));
        askNotification(now + static_cast<std::int64_t>(missing) + FILL_NOTICE_DELAY_MS);
    }
}

void MoneyMachine::updateMoneyCounter() {
    // A machine without readable times or with speed 0 shows no coins; a server
    // clock behind the last collect counts as no time elapsed.
    std::uint64_t coins = 0;
    const bool counting = _machineSpeed > 0 && _currentDate && _lastBonusDate;
    if (counting) {
        const std::int64_t elapsed = std::max<std::int64_t>(0, *_currentDate - *_lastBonusDate);
        // 100 s at 20 coins a minute is 100000 / 3000 = 33.3, so 33 coins. The bank limit is
        // applied while the value is still a double, before the narrowing casts.
        const double whole = std::floor(static_cast<double>(elapsed) / (60000.0 / _machineSpeed));
        coins = whole >= static_cast<double>(_machineMaxBank) ? _machineMaxBank : static_cast<std::uint64_t>(whole);
    }
    if (coins < _machineMaxBank) {
        _moneyCount = static_cast<std::uint32_t>(coins);
        // The tick may dereference _currentDate because `counting` proved it set, and
        // startMoneyCounter cancels ticks before replacing it.
        if (counting)
            tick_.callLater(TICK_SECONDS, [this] {
                *_currentDate += static_cast<std::int64_t>(TICK_SECONDS * 1000);
                updateMoneyCounter();
            });
    } else {
        _moneyCount = _machineMaxBank;
        askNotification(nowMillis() + FULL_NOTICE_DELAY_MS);
    }
    if (_moneyCount > 0 && _collectBtn) _collectBtn->setEnabled(true);
    if (auto tf = getChild<vp::TextField>("tfLabel"))
        tf->setText(std::to_string(_moneyCount) + "/" + std::to_string(_machineMaxBank));
}

void MoneyMachine::onCollect() {
    if (_collectBtn) _collectBtn->setEnabled(false);
    // A later tick would run updateMoneyCounter, which enables the button again while the same
    // coins are still counted.
    tick_.cancelAll();
    dispatchEvent(SlotEvent(SlotEvent::MONEY_MACHINE_COLLECT, EventData(vp::Json(_moneyCount))));
}

void MoneyMachine::askNotification(std::int64_t atMillis) {
    dispatchEvent(SlotEvent(SlotEvent::BONUS_COMPLETE_LOCAL_PUSH, EventData(vp::Json{{"pushTime", atMillis}})));
}

}  // namespace velmar
