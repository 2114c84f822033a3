// The friends strip: the cards a fill makes, the invite pool, steps, jumps and
// swipes, lazy pictures, and the guest's placeholders.
#include <gtest/gtest.h>

#include <set>

#include "events/ViewEvent.h"
#include "model/vo/FriendVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Library.h"
#include "support/Pointer.h"
#include "view/slots/elements/FriendItem.h"
#include "view/slots/elements/FriendsBlock.h"

using namespace velmar;

namespace {

using Friends = std::vector<std::shared_ptr<FriendVO>>;

// Uids and names come from the prefix and index, so people("p", 3) gives p0, p1 and p2 at levels
// 10, 11 and 12. Calling it again with the same arguments makes new objects with the same uids.
Friends people(const std::string& prefix, int n, int from = 0) {
    Friends list;
    for (int i = from; i < from + n; ++i) {
        auto f = std::make_shared<FriendVO>();
        f->uid = prefix + std::to_string(i);
        f->userName = "Name " + prefix + std::to_string(i);
        f->userLevel = static_cast<std::uint32_t>(10 + i);
        f->userMoney = "1,234,567";
        f->avatarPath = "https://pictures.invalid/" + prefix + std::to_string(i);  // refused: no network
        list.push_back(f);
    }
    return list;
}

// The tests fill the strip through initInstance, move it by direct calls or simulated pointer
// input, and then advance the manual loop so that the row's x catches up with the scroll position.
struct Strip : ::testing::Test {
    vt::GeneratedLibrary library;
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
    std::shared_ptr<FriendsBlock> strip;
    // The seeded source is in place before SetUp builds the strip, which keeps random choices the
    // same from run to run. What install returned is kept for TearDown to put back; TearDown runs
    // even when SetUp skips the test.
    std::shared_ptr<vp::Random> saved = vp::Random::install(std::make_shared<vp::SeededRandom>(7));

    void SetUp() override {
        if (!library.loaded()) GTEST_SKIP() << "no generated art";
        strip = std::make_shared<FriendsBlock>();
        stage->addChild(strip);
    }
    void TearDown() override { vp::Random::install(saved); }
    // An index outside the row throws from at(), while a card that is not a FriendItem comes back
    // as null. Tests that may meet another card type must check the pointer first.
    std::shared_ptr<FriendItem> card(int i) const { return std::dynamic_pointer_cast<FriendItem>(strip->cards().at(static_cast<std::size_t>(i))); }
    // Both buttons on a side have to agree with the argument. A side with one button on and one
    // off therefore fails whether true or false was asked for.
    bool arrows(bool left, bool right) const {
        return strip->leftPlayBtn()->enabled() == left && strip->leftFFBtn()->enabled() == left &&
               strip->rightPlayBtn()->enabled() == right && strip->rigthFFBtn()->enabled() == right;
    }
    static std::string text(const FriendItem& c, const char* f) { return c.getChild<vp::TextField>(f)->text(); }
};

}  // namespace

TEST_F(Strip, PlayersComeFirstWithStarsThenInvitesFromThePool) {
    struct Case { int players, pool; int cards; };
    // With 3 players the whole pool of 10 follows, making 13. With 2 players and a pool of 40 the
    // row stops at 25, so 23 are invited. With 30 players, already past 25, three invites still
    // follow, making 33.
    const Case cases[] = {{3, 10, 13}, {30, 10, 33}, {25, 0, 25}, {2, 40, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, pool " << c.pool);
        // The same strip is refilled for each case, so the totals also show that the cards of the
        // previous fill are gone.
        strip->initInstance(people("p", c.players), people("f", c.pool), false);
        ASSERT_EQ(strip->totalItemsCount(), c.cards);
        for (int i = 0; i < c.cards; ++i) {
            auto item = card(i);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->isAppUser(), i < c.players);
            // A place among the first three is not enough, the card must also be a player's: with
            // 2 players, card 2 is an invite and carries no badge.
            EXPECT_EQ(item->starBadge() != nullptr, i < 3 && i < c.players);
            EXPECT_DOUBLE_EQ(item->x(), 137.0 * i);
        }
        if (c.players >= 3) {
            // Card 1 is in second place, so star2 is the one shown and the position text is the
            // index plus one.
            auto badge = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(card(1)->starBadge());
            EXPECT_FALSE(badge->getChildByName("star1")->visible());
            EXPECT_TRUE(badge->getChildByName("star2")->visible());
            EXPECT_EQ(badge->getChild<vp::TextField>("tfPosition")->text(), "2");
        }
    }
    // The strip still holds the last case, 2 players and 23 invites. Card 0 is therefore p0 at
    // level 10, and card 2 is the first invite.
    auto player = card(0);
    EXPECT_EQ(text(*player, "tfLevel"), "10");
    EXPECT_EQ(text(*player, "tfMoney"), "1,234,567");  // as the server sent it
    auto invite = card(2);
    // The invited friend's record does have a level and money, since people() fills both, but an
    // invite card leaves the level blank and puts its caption in the money field.
    EXPECT_EQ(text(*invite, "tfLevel"), "");
    EXPECT_EQ(text(*invite, "tfMoney"), "INVITE");
}

TEST_F(Strip, FriendsWhoPlayAreNeverInvitedAndEveryInviteIsDistinct) {
    Friends fb = people("f", 8);
    // These are the same records that stand in the Facebook list, so f2 and f5 arrive both as
    // players and as possible invites.
    Friends players = {fb[2], fb[5]};
    strip->initInstance(players, fb, false);
    ASSERT_EQ(strip->totalItemsCount(), 8);  // two players and the six others
    std::set<std::string> invited;
    for (int i = 2; i < 8; ++i) invited.insert(*card(i)->itemData()->uid);
    // A set drops duplicates, so six entries from six cards mean that no friend was drawn twice.
    EXPECT_EQ(invited.size(), 6u);
    EXPECT_FALSE(invited.count("f2") || invited.count("f5"));
    EXPECT_TRUE(strip->invitePool().empty());
    EXPECT_EQ(fb.size(), 8u);  // the model's list is left alone
}

TEST_F(Strip, StepsAndJumpsStopAtTheEndsAndPicturesLoadOnlyInTheWindow) {
    strip->initInstance(people("p", 12), {}, false);
    EXPECT_TRUE(arrows(false, true));
    // The window holds five cards, so at position 0 just cards 0 to 4 have asked for their
    // pictures.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(card(i)->avatarRequested(), i < 5);
    // Pointers to member functions let one table mix jumps and steps, each with the position
    // expected after it.
    struct Move { void (FriendsBlock::*move)(); int position; };
    // A jump is five cards and a step is one. Twelve cards with five in view leave 7 as the last
    // position, so the second jump right goes from 5 to 7 instead of 10, and the second jump left
    // goes from 2 to 0 instead of -3.
    const Move moves[] = {{&FriendsBlock::jumpRight, 5}, {&FriendsBlock::jumpRight, 7}, {&FriendsBlock::jumpLeft, 2},
                          {&FriendsBlock::jumpLeft, 0}, {&FriendsBlock::stepRight, 1}, {&FriendsBlock::stepLeft, 0}};
    for (const auto& m : moves) {
        (strip.get()->*m.move)();
        // The position is the target and changes with the call; the row gets there after the clock
        // has run. At position 5 its x is 85 - 685 = -600.
        EXPECT_EQ(strip->currentScrollPosition(), m.position);
        loop.advance(1.1);
        EXPECT_DOUBLE_EQ(strip->itemContainer()->x(), 85 - 137.0 * m.position);
    }
    // The visit to position 7 brought card 11 into the window, and its request still counts after
    // the row has gone back to 0.
    EXPECT_TRUE(card(11)->avatarRequested());
    strip->jumpRight();
    EXPECT_TRUE(arrows(true, true));
    // No time passes between the two jumps, so the arrows must follow the target position and not
    // the moving row.
    strip->jumpRight();
    EXPECT_TRUE(arrows(true, false));

    // Four or five cards fit in the window, which leaves nowhere to scroll. The position 7 reached
    // above must not survive the refill either.
    for (int n : {4, 5}) {
        strip->initInstance(people("p", n), {}, false);
        EXPECT_TRUE(arrows(false, false));
        vt::swipe(input, *card(1), -100);
        loop.advance(1);
        EXPECT_EQ(strip->currentScrollPosition(), 0);
        EXPECT_DOUBLE_EQ(strip->itemContainer()->x(), 85);
    }
}

TEST_F(Strip, SwipesMoveUpToThreeCardsAndAnInterruptingSwipeStartsFromTheRow) {
    strip->initInstance(people("p", 12), {}, false);
    vt::swipe(input, *card(1), -100);
    EXPECT_EQ(strip->currentScrollPosition(), 3);
    EXPECT_TRUE(arrows(false, false));
    loop.advance(0.5);
    EXPECT_TRUE(strip->swiping());
    // The row stands at int(|85 - x| / 137) cards when the next swipe comes:
    // at x = -134.2 that is one card, and the new swipe moves on three from there.
    strip->itemContainer()->setX(-134.2);
    // The distance is 85 + 134.2 = 219.2, and 219.2 / 137 = 1.6 is cut to 1, so the target is 4.
    // Counting from the first swipe's target of 3 would have given 6.
    vt::swipe(input, *card(2), -100);
    EXPECT_EQ(strip->currentScrollPosition(), 4);
    loop.advance(1);
    EXPECT_FALSE(strip->swiping());
    EXPECT_DOUBLE_EQ(strip->itemContainer()->x(), 85 - 137.0 * 4);
    EXPECT_TRUE(arrows(true, true));
    // A positive distance moves toward the start, from 4 to 1. Card 5 is chosen because it lies in
    // the window at position 4.
    vt::swipe(input, *card(5), 100);
    loop.advance(1);
    EXPECT_EQ(strip->currentScrollPosition(), 1);
    vt::swipe(input, *card(2), 100);  // only one card left toward the start
    // The time depends on the distance: one card is done within 0.35 s, while the three-card swipe
    // above was still running after 0.5 s.
    loop.advance(0.35);
    EXPECT_FALSE(strip->swiping());
    EXPECT_EQ(strip->currentScrollPosition(), 0);
}

TEST_F(Strip, InviteTapsAskForTheDialogExceptDuringASwipe) {
    int invites = 0;
    vp::ScopedConnection c =
        strip->addEventListener(ViewEvent::FRIEND_INVITE_REQUEST, [&](vp::Event&) { ++invites; });
    // Card 0 is the player and cards 1 to 11 are invites, so the taps below all land on invite
    // cards.
    strip->initInstance(people("p", 1), people("f", 11), false);
    loop.advance(0.3);
    vt::tap(input, *card(1));
    EXPECT_EQ(invites, 1);
    vt::swipe(input, *card(2), -100);
    loop.advance(0.2);
    // The swipe has 3 as its target and is still running after 0.2 s, so this tap is dropped. The
    // same tap on the same card counts once the row has come to rest.
    vt::tap(input, *card(4));
    EXPECT_EQ(invites, 1);
    loop.advance(1);
    vt::tap(input, *card(4));
    EXPECT_EQ(invites, 2);
}

TEST_F(Strip, AGuestSeesFivePlaceholdersAndNoSwipes) {
    // The guest flag outweighs both lists: 3 players and 10 friends are passed in, and the row
    // still holds five placeholders.
    strip->initInstance(people("p", 3), people("f", 10), true);
    ASSERT_EQ(strip->totalItemsCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::dynamic_pointer_cast<DemoFriendItem>(strip->cards()[static_cast<std::size_t>(i)]));
        EXPECT_DOUBLE_EQ(strip->cards()[static_cast<std::size_t>(i)]->x(), 137.0 * i);
    }
    EXPECT_TRUE(arrows(false, false));
    EXPECT_TRUE(strip->leaderBoardBtn()->enabled());
    vt::swipe(input, *strip->cards()[1], -100);
    EXPECT_FALSE(strip->swiping());

    // A later fill as a Facebook player replaces the placeholders.
    strip->initInstance(people("p", 3), people("f", 10), false);
    EXPECT_EQ(strip->totalItemsCount(), 13);
    EXPECT_TRUE(card(0));
}

TEST_F(Strip, TheFiveCardsInTheWindowShowWhole) {
    for (bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest placeholders" : "friend cards");
        strip->initInstance(people("p", 12), {}, guest);
        ASSERT_GE(strip->cards().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            // The bounds are taken in the strip's coordinates, so they include the row's own
            // offset and can be compared directly with the window's constants.
            const vp::Rect card = strip->cards()[i]->getBounds(strip.get());
            EXPECT_GE(card.x, FriendsBlock::ROW_X) << "card " << i;
            EXPECT_LE(card.right(), FriendsBlock::ROW_X + FriendsBlock::WINDOW_WIDTH) << "card " << i;
            EXPECT_GE(card.y, FriendsBlock::ROW_Y) << "card " << i;
            EXPECT_LE(card.bottom(), FriendsBlock::ROW_Y + FriendsBlock::WINDOW_HEIGHT) << "card " << i;
        }
    }
}
