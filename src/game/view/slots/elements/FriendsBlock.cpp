/*
 * Runs the strip of friend cards: builds the row, slides it behind a mask and keeps the scroll
 * buttons in step. initInstance has to come first, since it wraps the buttons and creates the row,
 * and it may be called again to rebuild. Jumps go through scrollTo and swipes through onSwipe;
 * both set _currentScrollPosition, counted in cards, to the target at once and then tween the row
 * to ROW_X - SCROLL_INTERVAL * position.
 */
#include "view/slots/elements/FriendsBlock.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "events/ViewEvent.h"
#include "framework/display/Mask.h"
#include "framework/utils/RandomSource.h"
#include "model/vo/FriendVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/elements/FriendItem.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static vp::Logger l("FriendsBlock");
    return l;
}

std::string names(const std::vector<std::shared_ptr<FriendVO>>& list) {
    std::string out;
    for (const auto& f : list) out += (out.empty() ? "" : ", ") + (f ? f->userName.value_or("") : std::string());
    return out;
}

}  // namespace

FriendsBlock::FriendsBlock() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcFriendsBlock")) {}

FriendsBlock::~FriendsBlock() = default;

void FriendsBlock::wrapButtons() {
    // The order fixes the indexes used elsewhere: 0 is the leaderboard, 1 and 2 scroll left, 3 and
    // 4 scroll right. The names are lookup keys in the drawn clip.
    const char* names[5] = {"leaderBoardBtn", "leftPlayBtn", "leftFFBtn", "rightPlayBtn", "rigthFFBtn"};
    for (int i = 0; i < 5; ++i) buttons_[i] = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>(names[i]), i == 0);
    buttons_[0]->addEventListener("click", [this](vp::Event&) { dispatchEvent(SlotEvent(SlotEvent::LEADERBOARD_DATA_REQUEST)); });
    buttons_[1]->addEventListener("click", [this](vp::Event&) { stepLeft(); });
    buttons_[2]->addEventListener("click", [this](vp::Event&) { jumpLeft(); });
    buttons_[3]->addEventListener("click", [this](vp::Event&) { stepRight(); });
    buttons_[4]->addEventListener("click", [this](vp::Event&) { jumpRight(); });
}

void FriendsBlock::initInstance(const std::vector<std::shared_ptr<FriendVO>>& friendsArray,
                                const std::vector<std::shared_ptr<FriendVO>>& fbUsers, bool isGuestMode) {
    _friendsArray = friendsArray;
    // Friends who already play must not be offered as invites, so they are matched by uid. A
    // Facebook friend without a uid cannot be matched and stays in the list.
    std::set<std::string> playing;
    for (const auto& f : _friendsArray)
        if (f && f->uid) playing.insert(*f->uid);
    _fbUsers.clear();
    for (const auto& f : fbUsers)
        if (f && !(f->uid && playing.count(*f->uid))) _fbUsers.push_back(f);

    // The buttons belong to the clip, not to the row, so a rebuild keeps them and their listeners.
    if (!buttons_[0]) wrapButtons();
    // Listener and tweens end before the row they act on is replaced. The flag is cleared by hand,
    // since it otherwise waits for the end of a swipe that has just been cancelled and would block
    // invite taps.
    swipe_.disconnect();
    tweens_.cancelAll();
    swipePresent_ = false;
    if (_itemContainer) removeChild(_itemContainer);
    if (_itemMask) removeChild(_itemMask);
    cards_.clear();
    _itemContainer = std::make_shared<vp::Sprite>();
    _itemContainer->setPosition(ROW_X, ROW_Y);
    addChild(_itemContainer);
    _itemMask = std::make_shared<Mask>(WINDOW_WIDTH, WINDOW_HEIGHT);
    _itemMask->setPosition(ROW_X, ROW_Y);
    addChild(_itemMask);
    _itemContainer->setMask(_itemMask);

    auto place = [this](const std::shared_ptr<vp::DisplayObject>& card) {
        // The count is read before the card is added, so the first card lands at 0 and the third
        // at 2 * SCROLL_INTERVAL.
        card->setX(static_cast<double>(SCROLL_INTERVAL) * static_cast<double>(cards_.size()));
        _itemContainer->addChild(card);
        cards_.push_back(card);
    };

    if (isGuestMode) {
        for (int i = 0; i < VISIBLE_ITEMS_IN_BLOCK; ++i) {
            auto demo = std::make_shared<DemoFriendItem>();
            demo->setTapHandler([] { LobbyPopups::showGuestPrompt(); });
            place(demo);
        }
        // With exactly one window of cards at position 0, checkButtons turns all four scroll
        // buttons off; no swipe listener is added either.
        _totalItemsCount = VISIBLE_ITEMS_IN_BLOCK;
        _currentScrollPosition = 0;
        checkButtons();
        return;
    }

    // The index is the rank, so the caller's order decides who gets places 1 to 3.
    for (std::size_t i = 0; i < _friendsArray.size(); ++i) {
        auto card = std::make_shared<FriendItem>();
        card->init(_friendsArray[i], true);
        card->setPlace(static_cast<unsigned>(i + 1));
        card->setTapHandler([] { LobbyPopups::showSendGift(); });
        place(card);
    }
    const int players = static_cast<int>(_friendsArray.size());
    // Two players short of ITEMS_IN_BLOCK means two invites to fill up the row; a full row gets
    // INVITES_AFTER_FULL_ROW instead. The next line caps this at the friends there are, so the
    // list below is not empty when one is drawn.
    int invites = players < ITEMS_IN_BLOCK ? ITEMS_IN_BLOCK - players : INVITES_AFTER_FULL_ROW;
    invites = std::min(invites, static_cast<int>(_fbUsers.size()));
    for (int k = 0; k < invites; ++k) {
        const double n = static_cast<double>(_fbUsers.size());
        // Rounds to the nearest index: with n = 4 and a random value of 0.5, 0.5 * 3 + 0.5 is 2.
        // The min after it keeps the index inside the list.
        auto index = static_cast<std::size_t>(std::floor(random01() * (n - 1) + 0.5));
        index = std::min(index, _fbUsers.size() - 1);
        auto card = std::make_shared<FriendItem>();
        card->init(_fbUsers[index], false);
        // Taking the friend out prevents a second card for the same entry; the card already holds
        // its own pointer.
        _fbUsers.erase(_fbUsers.begin() + static_cast<std::ptrdiff_t>(index));
        card->setTapHandler([this] { onInviteTap(); });
        place(card);
    }
    _totalItemsCount = static_cast<int>(cards_.size());
    logger().debug("friends: {}; left to invite: {}", names(_friendsArray), names(_fbUsers));

    // Comes after the cards are placed, because it requests the pictures of the first window.
    setScrollPosition(0);
    checkButtons();
    swipe_ = _itemContainer->addEventListener(vp::SwipeEvent::SWIPE, this, &FriendsBlock::onSwipe);
}

// Records the position and requests pictures, but does not move the row. Positions past the last
// card are skipped, and so are guest cards, which fail the cast.
void FriendsBlock::setScrollPosition(int position) {
    _currentScrollPosition = position;
    for (int i = position; i < position + VISIBLE_ITEMS_IN_BLOCK && i < static_cast<int>(cards_.size()); ++i)
        if (i >= 0)
            if (auto card = std::dynamic_pointer_cast<FriendItem>(cards_[static_cast<std::size_t>(i)])) card->loadAvatar();
}

void FriendsBlock::checkButtons() {
    if (!buttons_[0]) return;
    const bool left = _currentScrollPosition > 0;
    // With one card more than fits the window, right is on at position 0 and off at position 1.
    const bool right = _totalItemsCount - _currentScrollPosition > VISIBLE_ITEMS_IN_BLOCK;
    buttons_[1]->setEnabled(left);
    buttons_[2]->setEnabled(left);
    buttons_[3]->setEnabled(right);
    buttons_[4]->setEnabled(right);
}

void FriendsBlock::scrollTo(int position, double seconds) {
    if (!_itemContainer) return;
    setScrollPosition(std::max(0, position));
    checkButtons();
    // The target is absolute and the position is already set, so a second tap during the tween
    // counts on from the target, not from where the row is drawn.
    tweens_.adopt(vp::tween(_itemContainer, seconds, {{vp::Prop::X, ROW_X - SCROLL_INTERVAL * _currentScrollPosition}}).task());
}

void FriendsBlock::jumpRight() {
    // Moves a full window, but no further than the last full window of cards. With fewer cards
    // than fit, the result is negative and scrollTo makes it 0.
    scrollTo(std::min(_currentScrollPosition + VISIBLE_ITEMS_IN_BLOCK, _totalItemsCount - VISIBLE_ITEMS_IN_BLOCK), JUMP_TIME);
}

void FriendsBlock::jumpLeft() { scrollTo(std::max(_currentScrollPosition - VISIBLE_ITEMS_IN_BLOCK, 0), JUMP_TIME); }

void FriendsBlock::onSwipe(vp::Event& e) {
    const int offsetX = static_cast<vp::SwipeEvent&>(e).offsetX;
    if (offsetX != 1 && offsetX != -1) return;
    if (swipePresent_ && _swipeAnimation.running()) {
        // The position already names the target of the running swipe, so it is taken again from
        // where the row stands: 2.6 intervals to the left gives 2. The new swipe counts from
        // there.
        vp::killTweensOf(*_itemContainer);
        const double x = std::trunc(_itemContainer->x());
        setScrollPosition(static_cast<int>(std::trunc(std::fabs(ROW_X - x) / SCROLL_INTERVAL)));
    }
    swipePresent_ = false;
    int moved;
    // -1 moves on through the row, 1 moves back. With one card left beyond the window a swipe on
    // moves at most 1; the outer max keeps a row shorter than the window from going backwards.
    if (offsetX == -1) moved = std::max(0, std::min(SWIPE_MAX_SCROLL_ITEMS, _totalItemsCount - VISIBLE_ITEMS_IN_BLOCK - _currentScrollPosition));
    else moved = -std::min(SWIPE_MAX_SCROLL_ITEMS, _currentScrollPosition);
    setScrollPosition(_currentScrollPosition + moved);
    // The scroll buttons stay off while the row slides; the tween's end callback lets checkButtons
    // set them again. A swipe that interrupts this one brings its own callback.
    for (int i = 1; i < 5; ++i) buttons_[i]->setEnabled(false);
    swipePresent_ = true;
    _swipeAnimation = vp::tween(_itemContainer, SWIPE_TIME_PER_ITEM * std::abs(moved),
                                {{vp::Prop::X, ROW_X - SCROLL_INTERVAL * _currentScrollPosition}}, vp::Ease::QuadOut, [this] {
                                    swipePresent_ = false;
                                    checkButtons();
                                });
    tweens_.adopt(_swipeAnimation.task());
}

void FriendsBlock::onInviteTap() {
    // While the row is sliding a tap is ignored, so a swipe across an invite card is not taken for
    // an invitation.
    if (swipePresent_) return;
    dispatchEvent(ViewEvent(ViewEvent::FRIEND_INVITE_REQUEST));
}

}  // namespace velmar
