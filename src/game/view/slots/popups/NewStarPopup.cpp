/*
 * Turns the star and reward counts into a timed sequence, set up whole by initInstance. Counted
 * from that call, the popup plays in at 0.5 s and the tiles follow at 1.0, 1.3 and 1.6 s. The
 * tiles are built and placed at once but join the display only when their task runs.
 */
#include "view/slots/popups/NewStarPopup.h"

#include <string>

#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

NewStarPopup::NewStarPopup() : TimelinePopup("mcNewStarPopup") {}

std::vector<NewStarPopup::Reward> NewStarPopup::rewardsOf(unsigned keys, unsigned coins, unsigned lines) {
    std::vector<Reward> out;
    if (keys > 0) out.push_back({"key", std::to_string(keys) + " x Key Bonus"});
    if (coins > 0) out.push_back({"money", std::to_string(coins) + " x Coins Bonus"});
    // The icon label contains the count: 20 lines ask for the frame "20_lines", so each count in
    // use needs its own frame.
    if (lines > 0) out.push_back({std::to_string(lines) + "_lines", std::to_string(lines) + " Lines are unlocked"});
    return out;
}

// Positions average -75: two tiles stand 210 apart, three stand 165 apart. rewardsOf yields at
// most three rewards, so initInstance finds an x for each; a fourth kind would need its own case
// here.
std::vector<double> NewStarPopup::rewardPositions(std::size_t count) {
    switch (count) {
        case 1: return {-75};
        case 2: return {-180, 30};
        case 3: return {-240, -75, 90};
        default: return {};
    }
}

void NewStarPopup::initInstance(unsigned stars, unsigned keys, unsigned coins, unsigned lines) {
    starsCount = static_cast<int>(stars);
    const auto rewards = rewardsOf(keys, coins, lines);
    const auto xs = rewardPositions(rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto tile = vp::ClipLibrary::instance().make("mcNewStarPopupReward");
        if (auto icon = tile->getChild<vp::MovieClip>("icon_mc")) icon->gotoAndStop(rewards[i].icon);
        if (auto tf = tile->getChild<vp::TextField>("label_txt")) {
            tf->setMultiline(true);  // a long reward text takes two lines
            tf->setWordWrap(true);
            tf->setText(rewards[i].label);
        }
        // Frame 1 is the resting state; showReward plays from frame 2.
        tile->gotoAndStop(1);
        tile->setPosition(xs[i], REWARD_Y);
        tiles_.push_back(tile);
        tasks_.callLater(FIRST_REWARD_AT + REWARD_STEP * double(i), [this, tile] { showReward(tile); });
    }
    if (auto btn = part<vp::DisplayObjectContainer>("readyBtn")) {
        _readyBtn = std::make_unique<TwinButton>(btn, true);
        _readyBtn->addEventListener("click", [this](vp::Event&) { closePopup(); });
    }
    playLibrarySound(SOUND);
    // The meter has two frames per star, counted from one star: for 3 stars it waits at frame 5,
    // and show() moves it to 6, where the new star is in.
    if (auto meter = part<vp::MovieClip>("stars")) meter->gotoAndStop((starsCount - 1) * 2 + 1);
    tasks_.callLater(SHOW_DELAY, [this] { show(); });
}

void NewStarPopup::showReward(const std::shared_ptr<vp::MovieClip>& tile) {
    addChild(tile);
    tile->gotoAndPlay(2);
}

void NewStarPopup::show() {
    playIn();
    if (auto meter = part<vp::MovieClip>("stars")) meter->gotoAndStop(starsCount * 2);
}

void NewStarPopup::closePopup() {
    // The button works before the play-in, so a press may come at any stage; the first one counts.
    if (closed_) return;
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
