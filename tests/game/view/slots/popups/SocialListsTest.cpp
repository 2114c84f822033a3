// The gift and leaderboard lists on their own: rows, marks and selection, the
// step-wise filling of long friend lists on the virtual clock, and a gift row
// leaving the list.
#include "PopupTestSupport.h"

#include "events/PopupEvent.h"
#include "model/vo/FriendVO.h"
#include "model/vo/PresentVO.h"
#include "model/vo/SocialDataVO.h"
#include "modules/common/view/TwinButton.h"
#include "utils/GameSettings.h"
#include "view/slots/popups/CollectGiftsPopup.h"
#include "view/slots/popups/LeaderboardPopup.h"
#include "view/slots/popups/SendGiftPopup.h"
#include "view/slots/popups/elements/CollectGiftsItem.h"
#include "view/slots/popups/elements/LeaderboardPopupItem.h"
#include "view/slots/popups/elements/SelectFriendsForGiftsItem.h"

namespace velmar::test {
namespace {

class SocialListsTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // Pictures go nowhere: a closed local port.
        auto s = GameSettings::current();
        s.socialGraphHost = s.assetHost = "127.0.0.1:1";
        GameSettings::set(s);
    }
    // The settings are shared across the process, so they are loaded afresh once the stage is
    // down; later tests would otherwise keep the closed port.
    void TearDown() override {
        PopupStageTest::TearDown();
        GameSettings::reload();
    }
    // Values are worked out from the index so that a row can be recognised: friend 1 has uid "f1",
    // rating 11 and money "2000". Rating and money both rise along the list.
    static std::vector<std::shared_ptr<FriendVO>> friends(int n) {
        std::vector<std::shared_ptr<FriendVO>> list;
        for (int i = 0; i < n; ++i) {
            auto f = std::make_shared<FriendVO>();
            f->uid = "f" + std::to_string(i);
            f->userName = "Friend " + std::to_string(i);
            f->userRating = 10 + i;
            f->userMoney = std::to_string(1000 * (i + 1));
            list.push_back(f);
        }
        return list;
    }
    // The sender's name and uid come from the gift's id, so "Sender 3" in a row tells that it
    // shows gift 3. Two gifts with the same id have the same sender.
    static std::shared_ptr<PresentVO> gift(std::uint32_t id, std::uint32_t value) {
        auto p = std::make_shared<PresentVO>();
        p->presentId = id;
        p->giftValue = value;
        p->user = std::make_shared<SocialDataVO>();
        p->user->firstName = "Sender " + std::to_string(id);
        p->user->uid = "s" + std::to_string(id);
        return p;
    }
    // Counts the children of the scrolled content, which takes in rows that are no list items,
    // such as the info row or the no-gifts row.
    static int rows(const BasicPopup& popup) { return popup.container()->content()->numChildren(); }
    template <class T>
    static std::shared_ptr<T> row(const BasicPopup& popup, int i) {
        // Null when the row is of another type; the tests use this to tell a placeholder row from
        // a gift.
        return std::dynamic_pointer_cast<T>(popup.container()->content()->getChildAt(i));
    }
    static std::string text(const vp::DisplayObjectContainer& c, const char* path) {
        auto tf = c.getChild<vp::TextField>(path);
        // A missing field gives a text that no expectation matches, so the check fails instead of
        // reading through null.
        return tf ? tf->text() : "<none>";
    }
};

TEST_F(SocialListsTest, FriendListsBelowThirtyComeAtOnceLongerOnesTwentyAtATime) {
    struct Case {
        int friends;
        int rowsAtOnce;       // the info row included
        int rowsAfterAStep;
    };
    // Two friends share a row below the info row. 29 friends make 1 + 15 = 16 rows at once; 30
    // start with 20 friends, 1 + 10 = 11 rows, and the step adds the other ten for 16. With 45 the
    // step brings 40 friends, 1 + 20 = 21 rows, and the last five are still to come.
    for (const Case c : {Case{0, 1, 1}, Case{29, 16, 16}, Case{30, 11, 16}, Case{45, 11, 21}}) {
        SCOPED_TRACE(c.friends);
        auto popup = std::make_shared<SendGiftPopup>();
        PopupManager::showPopup(popup);
        popup->initItems(friends(c.friends));
        EXPECT_EQ(rows(*popup), c.rowsAtOnce);
        loop.advance(0.1);
        EXPECT_EQ(rows(*popup), c.rowsAfterAStep);
        // Room for the third portion of the 45 friends; the shorter lists are complete by now.
        loop.advance(0.2);
        EXPECT_EQ(popup->items().size(), std::size_t(c.friends));
        EXPECT_FALSE(popup->filling());
        // An odd count leaves one cell alone in the last row; 29 and 45 come through here.
        if (c.friends % 2) {
            EXPECT_EQ(row<vp::Sprite>(*popup, rows(*popup) - 1)->numChildren(), 1);
        }
        PopupManager::closeAllPopups();
        loop.advance(0.5);
    }
}

TEST_F(SocialListsTest, SelectAllTakesTheCellsSoFarAndAClosedListStopsFilling) {
    auto popup = std::make_shared<SendGiftPopup>();
    PopupManager::showPopup(popup);
    popup->initItems(friends(50));
    // Fifty is above the limit of thirty, so one portion of twenty is in and thirty friends still
    // wait.
    ASSERT_EQ(popup->items().size(), 20u);
    click(popup->selectAllButton()->base());
    EXPECT_EQ(popup->selected().size(), 20u);
    EXPECT_TRUE(popup->sendButton()->enabled());
    loop.advance(0.1);
    ASSERT_EQ(popup->items().size(), 40u);
    EXPECT_FALSE(popup->items()[25]->isSelected()) << "rows that arrive later come unmarked";
    click(popup->selectAllButton()->base());  // 20 of 40: everything is marked
    EXPECT_EQ(popup->selected().size(), 40u);
    click(popup->selectAllButton()->base());  // all of them: everything is cleared
    EXPECT_TRUE(popup->selected().empty());
    EXPECT_FALSE(popup->sendButton()->enabled());

    // Marks toggle; an unmarked friend leaves the selection, the order stays.
    for (int i : {3, 1, 2}) popup->items()[i]->dispatchEvent(vp::Event("click"));
    // The second click on f1 takes its mark off again. Clicked in the order 3, 1, 2, the selection
    // is left as f3, f2: the order of marking, not of the list.
    popup->items()[1]->dispatchEvent(vp::Event("click"));
    ASSERT_EQ(popup->selected().size(), 2u);
    EXPECT_EQ(popup->selected()[0]->uid, "f3");
    EXPECT_EQ(popup->selected()[1]->uid, "f2");

    popup->_closeBtn->base()->dispatchEvent(vp::Event("click"));
    // The popup counts as closed from the click on, before any time has passed.
    EXPECT_TRUE(popup->closed());
    // Long enough for the last ten of the fifty friends, had the filling gone on.
    loop.advance(0.5);
    EXPECT_EQ(popup->items().size(), 40u) << "no rows after the close";
}

TEST_F(SocialListsTest, SendingPassesTheSelectionInItsOrderThenCloses) {
    auto popup = std::make_shared<SendGiftPopup>();
    PopupManager::showPopup(popup);
    popup->initItems(friends(3));
    std::vector<std::string> sentTo;
    int closes = 0;
    vp::ConnectionBag bag;
    bag.add(popup->addEventListener(PopupEvent::SEND_GIFT_REQUEST, [&](vp::Event& e) {
        // The event carries a pointer to the list of friends, and the uids are copied out while
        // the event is being handled.
        for (auto& f : *static_cast<PopupEvent&>(e).eventData.get<std::vector<std::shared_ptr<FriendVO>>>()) sentTo.push_back(*f->uid);
    }));
    bag.add(popup->addEventListener("close", [&](vp::Event&) { ++closes; }));
    loop.advance(0.5);
    click(popup->sendButton()->base());  // nothing chosen: disabled
    EXPECT_EQ(closes, 0);
    // Marked out of list order, so the expected f2, f0, f1 shows that the request keeps the order
    // of choice.
    for (int i : {2, 0, 1}) popup->items()[i]->dispatchEvent(vp::Event("click"));
    loop.advance(0.3);
    click(popup->sendButton()->base());
    EXPECT_EQ(sentTo, (std::vector<std::string>{"f2", "f0", "f1"}));
    EXPECT_EQ(closes, 1);
}

TEST_F(SocialListsTest, AGiftRowLeavesAtOnceAndTheListStartsAgainFromTheTop) {
    auto popup = std::make_shared<CollectGiftsPopup>();
    PopupManager::showPopup(popup);
    std::vector<std::shared_ptr<PresentVO>> gifts;
    // Gift 3 alone is worth 1500, so the text of the row at index 2 proves that amounts go with
    // their own gifts.
    for (std::uint32_t id = 1; id <= 7; ++id) gifts.push_back(gift(id, id == 3 ? 1500 : 500));
    popup->initItems(gifts);
    ASSERT_EQ(rows(*popup), 7);
    EXPECT_EQ(text(*row<CollectGiftsItem>(*popup, 2), "tfAmount"), "Send you 1500");
    EXPECT_EQ(text(*row<CollectGiftsItem>(*popup, 2), "tfName"), "Sender 3");
    std::vector<std::string> relayed;
    vp::ConnectionBag bag;
    for (const char* type : {PopupEvent::RECIEVE_GIFT_REQUEST, PopupEvent::REMOVE_PRESENT_REQUEST})
        bag.add(popup->addEventListener(type, [&](vp::Event& e) {
            relayed.push_back(e.type() + " " + static_cast<PopupEvent&>(e).eventData.json()->dump());
        }));
    // The list is scrolled away from the top first; without that the later check for position 0
    // would hold whether or not the list was rebuilt.
    popup->scrollBar()->setValue(100);
    ASSERT_LT(popup->container()->content()->y(), 0);
    loop.advance(0.5);
    row<CollectGiftsItem>(*popup, 6)->collectButton()->base()->dispatchEvent(vp::Event("click"));
    // No time passes between the click and this count: the row, gift 7 at index 6, goes within the
    // click itself.
    EXPECT_EQ(rows(*popup), 6);
    EXPECT_EQ(popup->container()->content()->y(), 0) << "rebuilt from the top";
    row<CollectGiftsItem>(*popup, 0)->removeButton()->base()->dispatchEvent(vp::Event("click"));
    // Collecting passes the gift's id and asks for a gift in return; removing passes the id alone.
    EXPECT_EQ(relayed, (std::vector<std::string>{std::string(PopupEvent::RECIEVE_GIFT_REQUEST) + R"( {"id":7,"sendBack":true})",
                                                 std::string(PopupEvent::REMOVE_PRESENT_REQUEST) + R"( {"id":1})"}));
    // Gift 1 has gone too, so gift 2 has moved up to the first row.
    EXPECT_EQ(text(*row<CollectGiftsItem>(*popup, 0), "tfName"), "Sender 2");
}

TEST_F(SocialListsTest, ARequestTakesOutEveryRowOfThatGift) {
    auto popup = std::make_shared<CollectGiftsPopup>();
    PopupManager::showPopup(popup);
    // Gift 4 is in the list twice, at rows 0 and 2. The click on row 2 takes out both, leaving
    // gifts 5 and 6, yet sends one request.
    popup->initItems({gift(4, 100), gift(5, 200), gift(4, 100), gift(6, 300)});
    ASSERT_EQ(rows(*popup), 4);
    int relayed = 0;
    auto c = popup->addEventListener(PopupEvent::RECIEVE_GIFT_REQUEST, [&](vp::Event&) { ++relayed; });
    loop.advance(0.5);
    row<CollectGiftsItem>(*popup, 2)->collectButton()->base()->dispatchEvent(vp::Event("click"));
    EXPECT_EQ(relayed, 1);
    ASSERT_EQ(rows(*popup), 2);
    EXPECT_EQ(text(*row<CollectGiftsItem>(*popup, 0), "tfName"), "Sender 5");
    EXPECT_EQ(text(*row<CollectGiftsItem>(*popup, 1), "tfName"), "Sender 6");
    EXPECT_EQ(popup->presents().size(), 2u);
}

TEST_F(SocialListsTest, NoGiftsLeftShowsTheNoGiftsRow) {
    auto popup = std::make_shared<CollectGiftsPopup>();
    PopupManager::showPopup(popup);
    popup->initItems({});
    ASSERT_EQ(rows(*popup), 1);
    // An empty list still has one row, but it is no gift row, so the cast gives null.
    EXPECT_FALSE(row<CollectGiftsItem>(*popup, 0));
    EXPECT_FALSE(popup->container()->scrollBarVisible());

    // The same row must appear when a list runs empty through collecting, not just when it starts
    // empty.
    auto only = std::make_shared<CollectGiftsPopup>();
    PopupManager::showPopup(only);
    only->initItems({gift(9, 100)});
    loop.advance(0.5);
    row<CollectGiftsItem>(*only, 0)->collectButton()->base()->dispatchEvent(vp::Event("click"));
    ASSERT_EQ(rows(*only), 1);
    EXPECT_FALSE(row<CollectGiftsItem>(*only, 0));
}

TEST_F(SocialListsTest, LeaderboardPlaceMarksFollowTheAnswersOrder) {
    auto popup = std::make_shared<LeaderboardPopup>();
    PopupManager::showPopup(popup);
    // friends() gives the highest rating and money to the last friend, so a list sorted by either,
    // best first, would turn this order round.
    popup->initItems(friends(3));
    ASSERT_EQ(rows(*popup), 3);
    EXPECT_FALSE(popup->container()->scrollBarVisible());
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        // Places count from one and rows from zero.
        auto r = row<LeaderboardPopupItem>(*popup, place - 1);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(r->getChildByPath("mcPlaceSelector.mcPlace" + std::to_string(k))->visible(), k == place);
        EXPECT_FALSE(r->getChildByPath("mcPlaceSelector.mcPlaceSmall")->visible());
    }
    // Friend 1 is in the second row: rating 10 + 1 and money 1000 * 2.
    EXPECT_EQ(text(*row<LeaderboardPopupItem>(*popup, 1), "tfLevel"), "11");
    EXPECT_EQ(text(*row<LeaderboardPopupItem>(*popup, 1), "tfMoney"), "2000");
    // The second row starts 97 units below the top of the content.
    EXPECT_EQ(row<LeaderboardPopupItem>(*popup, 1)->y(), 97);

    auto longer = std::make_shared<LeaderboardPopup>();
    PopupManager::showPopup(longer);
    // Six rows are enough to bring the scroll bar that three did not need, and they reach past the
    // three places with a mark of their own: from the fourth row the small mark shows the place as
    // a number.
    longer->initItems(friends(6));
    auto fourth = row<LeaderboardPopupItem>(*longer, 3);
    EXPECT_TRUE(fourth->getChildByPath("mcPlaceSelector.mcPlaceSmall")->visible());
    EXPECT_FALSE(fourth->getChildByPath("mcPlaceSelector.mcPlace3")->visible());
    EXPECT_EQ(text(*fourth, "mcPlaceSelector.mcPlaceSmall.tfLabel"), "4");
    EXPECT_TRUE(longer->container()->scrollBarVisible());

    auto empty = std::make_shared<LeaderboardPopup>();
    PopupManager::showPopup(empty);
    empty->initItems({});
    // An empty leaderboard has no rows at all, unlike the gift list with its placeholder row.
    EXPECT_EQ(rows(*empty), 0);
}

}  // namespace
}  // namespace velmar::test
