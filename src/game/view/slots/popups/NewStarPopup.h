#pragma once

#include <memory>
#include <vector>

#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "view/slots/popups/elements/TimelinePopup.h"

namespace velmar {

// The new-star popup ("mcNewStarPopup"): the slot's star meter gaining its star
// and one tile per reward (keys, coins, lines), the tiles appearing one after
// the other. Its ready button works from the start and dispatches "close", once.
class NewStarPopup : public TimelinePopup {
public:
    static constexpr const char* SOUND = "new_star";
    static constexpr double SHOW_DELAY = 0.5;
    static constexpr double FIRST_REWARD_AT = 1.0;
    static constexpr double REWARD_STEP = 0.3;
    static constexpr double REWARD_Y = -60;

    struct Reward {
        std::string icon;
        std::string label;
    };

    NewStarPopup();

    void initInstance(unsigned stars, unsigned keys, unsigned coins, unsigned lines);
    void destroy() {}

    // The rewards in the order of their tiles, leaving out the zero ones.
    static std::vector<Reward> rewardsOf(unsigned keys, unsigned coins, unsigned lines);
    // The x of each of `count` tiles on the row centred on x = -75.
    static std::vector<double> rewardPositions(std::size_t count);

    int starsCount = 0;
    TwinButton* readyBtn() const { return _readyBtn.get(); }
    const std::vector<std::shared_ptr<vp::MovieClip>>& rewardTiles() const { return tiles_; }

private:
    void showReward(const std::shared_ptr<vp::MovieClip>& tile);
    void show();
    void closePopup();

    std::unique_ptr<TwinButton> _readyBtn;
    std::vector<std::shared_ptr<vp::MovieClip>> tiles_;
    vp::TaskScope tasks_;
    bool closed_ = false;
};

}  // namespace velmar
