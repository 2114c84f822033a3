#pragma once

#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tween.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"

namespace velmar {

class FriendVO;
class TwinButton;
class Mask;

// The friends strip of the middle bar (drawn clip "mcFriendsBlock"): the friends
// who play, in the server's order, starred on places 1 to 3, then cards that invite
// Facebook friends; five show at a time. Step and jump arrows and swipes scroll it.
// A guest sees five placeholder cards. It dispatches "ViewEvent.FRIEND_INVITE_REQUEST"
// (an invite card) and "SlotEvent.LEADERBOARD_DATA_REQUEST" (the leaderboard button).
class FriendsBlock : public vp::SymbolClip {
public:
    static constexpr int ITEMS_IN_BLOCK = 25;
    static constexpr int VISIBLE_ITEMS_IN_BLOCK = 5;
    static constexpr int SCROLL_INTERVAL = 137;
    static constexpr int SWIPE_MAX_SCROLL_ITEMS = 3;
    static constexpr int INVITES_AFTER_FULL_ROW = 3;
    static constexpr double ROW_X = 85;
    static constexpr double ROW_Y = 45;
    static constexpr unsigned WINDOW_WIDTH = 677;  // exactly five cards
    static constexpr unsigned WINDOW_HEIGHT = 163;
    static constexpr double STEP_TIME = 0.5;
    static constexpr double JUMP_TIME = 1;
    static constexpr double SWIPE_TIME_PER_ITEM = 0.3;

    FriendsBlock();
    ~FriendsBlock() override;

    // Fills the strip, or fills it again from scratch at position 0.
    void initInstance(const std::vector<std::shared_ptr<FriendVO>>& friendsArray,
                      const std::vector<std::shared_ptr<FriendVO>>& fbUsers, bool isGuestMode);
    void destroy() {}

    int totalItemsCount() const { return _totalItemsCount; }
    int currentScrollPosition() const { return _currentScrollPosition; }
    bool swiping() const { return swipePresent_; }
    const std::shared_ptr<vp::Sprite>& itemContainer() const { return _itemContainer; }
    const std::vector<std::shared_ptr<vp::DisplayObject>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<FriendVO>>& invitePool() const { return _fbUsers; }
    TwinButton* leaderBoardBtn() const { return buttons_[0].get(); }
    TwinButton* leftPlayBtn() const { return buttons_[1].get(); }
    TwinButton* leftFFBtn() const { return buttons_[2].get(); }
    TwinButton* rightPlayBtn() const { return buttons_[3].get(); }
    TwinButton* rigthFFBtn() const { return buttons_[4].get(); }

    void stepRight() { scrollTo(_currentScrollPosition + 1, STEP_TIME); }
    void stepLeft() { scrollTo(_currentScrollPosition - 1, STEP_TIME); }
    void jumpRight();
    void jumpLeft();

private:
    void wrapButtons();
    void setScrollPosition(int position);
    void checkButtons();
    void scrollTo(int position, double seconds);
    void onSwipe(vp::Event& e);
    void onInviteTap();

    std::vector<std::shared_ptr<FriendVO>> _friendsArray;
    std::vector<std::shared_ptr<FriendVO>> _fbUsers;
    std::shared_ptr<vp::Sprite> _itemContainer;
    std::shared_ptr<Mask> _itemMask;
    std::vector<std::shared_ptr<vp::DisplayObject>> cards_;
    int _totalItemsCount = 0;
    int _currentScrollPosition = 0;
    vp::TweenHandle _swipeAnimation;
    bool swipePresent_ = false;
    std::unique_ptr<TwinButton> buttons_[5];
    vp::ScopedConnection swipe_;
    vp::TaskScope tweens_;
};

}  // namespace velmar
