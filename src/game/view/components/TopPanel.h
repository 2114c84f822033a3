#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/media/Sound.h"
#include "platform/movie/Movie.h"

namespace velmar {

class UserVO;
class TwinButton;
class MoneyIcon;

// The bar along the top of the screen (drawn clip "mcTopBarGame"): credits,
// level, rating with its progress bar and keys; the buy, back and sound buttons.
// Growing credits count up in doubling steps every 0.15 s with a spinning coin and
// the coin sound. Its buttons dispatch "SlotEvent.EXCHANGE_DATA_REQUEST" (buy) and
// "SlotEvent.SLOT_GAME_CLOSED" (back) on the panel.
class TopPanel : public vp::SymbolClip {
public:
    static constexpr double COUNT_STEP_TIME = 0.15;
    static constexpr double PROGRESS_TIME = 1;
    static constexpr double RATING_PAIR_LIMIT = 1000000;

    TopPanel();
    ~TopPanel() override;

    void initInstance();
    void destroy() {}
    void update(const UserVO& currentUser);
    void updateCredits(const UserVO& currentUser);
    void updateRating(const UserVO& currentUser);
    void updateKeys(const UserVO& currentUser);
    void setCloseEnabled(bool enabled);
    bool closeEnabled() const;

    // The progress toward the next level, at most 1; 1 when it has no value.
    static double levelProgress(const UserVO& user);

    std::uint32_t settledCredits() const { return _currentCreditCount; }
    bool countingUp() const { return counting_; }
    bool soundMuted() const { return _soundMuted; }
    TwinButton* backButton() const { return _backButton.get(); }
    TwinButton* buyCreditsButton() const { return _buyCreditsButton.get(); }
    TwinButton* settingsButton() const { return _settingsButton.get(); }
    TwinButton* soundOffButton() const { return _soundOffButton.get(); }
    const std::shared_ptr<MoneyIcon>& moneyIcon() const { return _moneyIcon; }

private:
    void showCredits(std::uint32_t value);
    void countStep(std::uint64_t value, std::uint32_t target, std::uint64_t increment);
    void endCount();
    void toggleSound();

    std::unique_ptr<TwinButton> _buyCreditsButton;
    std::unique_ptr<TwinButton> _backButton;
    std::unique_ptr<TwinButton> _settingsButton;
    std::unique_ptr<TwinButton> _soundOffButton;
    std::shared_ptr<MoneyIcon> _moneyIcon;
    std::uint32_t _currentCreditCount = 0;
    std::int64_t _currentLevel = -1;
    double _currentRaiting = -1;
    std::shared_ptr<vp::Sound> _moneySound;
    vp::SoundChannel _soundChannel;
    bool soundPlaying_ = false;
    bool _soundMuted = false;
    bool counting_ = false;
    vp::TaskScope countTasks_;
    vp::TaskScope tweens_;
};

}  // namespace velmar
