#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/base_slot/view/WinLineEntry.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

class SpinResultVO;

// The bar at the bottom of the slot screen: lines and bet per line, spin (by
// button, space key, swipe or max bet) against the mirrored balance, the timed
// win-line show with the running win, collect, the double-up offer, the bonus
// intro and the flying experience star. Sends its requests as events on itself.
class ControlPanel : public vp::Sprite {
public:
    static constexpr double kLineShowInterval = 1.25;
    static constexpr double kCountDownInterval = 0.15;
    static constexpr double kBonusStartAfter = 6;
    static constexpr double kBonusPopupAfter = 3.5;
    static constexpr double kBonusPopupSeconds = 2.5;

    // The buttons of the skin, in the order of the state table's columns.
    enum Button { Lines, Bet, PayTable, MaxBet, Spin, DoubleUp, Collect, kButtons };
    static const std::array<const char*, kButtons> kButtonNames;

    ControlPanel();
    ~ControlPanel() override;

    void initInstance(std::uint32_t credits, std::shared_ptr<vp::DisplayObject> assets,
                      std::shared_ptr<vp::DisplayObject> sounds, double defaultBetPerLine, std::uint32_t lineMaxCount);
    void destroy();

    void updateBetLimit(std::uint32_t maxBet) { betLimit_ = maxBet; }
    void lockAll();
    void unlockAll();
    void slotButtonSet();
    // The result's lines add to the win pending before it (the win of the free
    // spins so far and of a bonus paid into the run; nothing before a paid spin).
    void showWinLines(std::shared_ptr<const SpinResultVO> result, double pendingBefore = 0);
    // With a win pending, shows it and offers its collect and the double-up.
    void allowUserInput(double currentWin);
    // The double-up has gone: the slot buttons come back, or with a win still
    // pending (a double-up that could not start) its collect and the double-up.
    void doubleUpClosed(double currentWin);
    void showBonus(std::shared_ptr<const SpinResultVO> result);
    // Shows a win in the win counter (the value is kept apart, see winMoneyCounter).
    void updateWinning(double win);
    void setCollectEnabled();
    void setCollectDisabled();
    void makeSpin();
    void specialOfferChecked(bool hasSpecial);
    void setBetToMax();
    void showExpStar(double exp, bool flyFromWin);

    // The buttons' actions, as a press runs them.
    void onLinesButton();
    void onBetButton();
    void onPayTableButton();
    void onMaxBetButton();
    void onSpinButton() { makeSpin(); }
    void onDoubleUpButton();
    void onCollectButton();

    std::uint32_t linesCount() const { return linesCount_; }
    double stake() const { return stake_; }
    // Sets the line maximum, and lines and bet to their maximum.
    void setMaxLinesCount(std::uint32_t count);
    std::uint32_t maxLinesCount() const { return maxLinesCount_; }
    std::uint32_t betLimit() const { return betLimit_; }
    std::uint32_t userCredits() const { return userCredits_; }
    void setUserCredits(std::uint32_t credits) { userCredits_ = credits; }
    std::uint32_t winMoneyCounter() const { return winMoneyCounter_; }
    void setWinMoneyCounter(std::uint32_t value) { winMoneyCounter_ = value; }
    bool winCollected() const { return winCollected_; }
    bool payTableShown() const { return payTableShown_; }
    bool destroyed() const { return destroyed_; }

    TwinButton* button(Button b) const { return buttons_[b].get(); }
    std::string counterText(const char* counter) const;
    const vp::MovieClipPtr& expStar() const { return expStar_; }

private:
    // A field left out of a row of the table leaves that part of the button as it is.
    struct Look {
        std::optional<bool> enabled = std::nullopt;
        std::optional<bool> visible = std::nullopt;
        std::optional<bool> pulse = std::nullopt;
        std::optional<int> frame = std::nullopt;  // the spin button's base clip: 1 spin, 2 collect
    };
    using StateTable = std::array<std::array<Look, kButtons>, 9>;
    static const StateTable& stateTable();
    void apply(const std::array<Look, kButtons>& row);
    void setSpinFrame(int frame);
    void offerPendingWin(double win);
    void updateCounters();
    void setCounter(const char* counter, const std::string& text);
    void showLineTick();
    void collect();
    void countDown(std::int64_t shown, std::int64_t step);
    void fitStake();
    void spin();
    void onKeyDown(vp::Event& e);
    void send(const char* type);

    vp::MovieClipPtr skin_;
    std::array<std::unique_ptr<TwinButton>, kButtons> buttons_;
    std::uint32_t linesCount_ = 0;
    double stake_ = 0;
    std::uint32_t maxLinesCount_ = 0;
    std::uint32_t betLimit_ = 0;
    std::uint32_t userCredits_ = 0;
    std::uint32_t winMoneyCounter_ = 0;
    bool winCollected_ = true;
    std::vector<WinLineEntry> winLines_;
    std::size_t showIndex_ = 0;
    vp::TaskHandle showTimer_;
    std::shared_ptr<const SpinResultVO> latestResult_;
    bool payTableShown_ = false;
    bool destroyed_ = false;
    vp::MovieClipPtr expStar_;
    vp::ScopedConnection keyListener_;
    vp::TaskScope countDown_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
