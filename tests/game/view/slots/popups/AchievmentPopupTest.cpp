/*
 * Drives the achievements popup through its mediator and checks what ends up on the stage. Each
 * test shows a popup, sends a list over the module bus and then reads the row objects back out of
 * the popup's scroll container. The popup has to be on the stage before the list is sent, because
 * the mediator created for it is what turns the event into rows. The injector, the bus and the
 * mediator map belong to the fixture, so a second event in the same test reaches the popup already
 * shown.
 */
#include <memory>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "view/slots/popups/AchievmentPopup.h"
#include "view/slots/popups/elements/AchievmentItem.h"
#include "view/slots/popups/mediators/AchievmentPopupMediator.h"

namespace velmar::test {
namespace {

// The achievements list as its mediator fills it from the "achievmentsList" answer.
class AchievmentPopupTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The mediator must get the very bus the tests dispatch on, so the bus is mapped before
        // any popup can be mediated.
        injector->mapValue(moduleBus);
        mediators = std::make_unique<vp::MediatorMap>(stage, injector);
        mediators->mapView<AchievmentPopup, AchievmentPopupMediator>();
    }
    void TearDown() override {
        // Popups go first, while the mediator map that serves them still exists. The base class
        // resets the manager once more, so a repeated reset has to stay harmless.
        PopupManager::reset();
        mediators.reset();
        PopupStageTest::TearDown();
    }
    // Builds one entry of the answer. "type" and "params" together pick the badge: "moneyGet" with
    // 100000 gives mcMoney100K.
    static vp::Json row(const char* type, unsigned params, unsigned reward, bool achieved, const char* text) {
        return {{"type", type}, {"params", params}, {"reward", reward}, {"userAchieved", achieved}, {"description", text}};
    }
    // Dispatching straight after showPopup works because the mediator is already listening by
    // then; with the two steps swapped, nobody would hear the answer and container() would stay
    // null.
    std::shared_ptr<AchievmentPopup> showWith(const vp::Json& list) {
        auto p = std::make_shared<AchievmentPopup>();
        PopupManager::showPopup(p);
        moduleBus->dispatchEvent(SlotEvent(SlotEvent::ACHIEVMENT_DATA_RESULT, EventData(vp::Json{{"result", list}})));
        return p;
    }
    // Keeps one entry per child of the content, in display order. A child of another class comes
    // back as null instead of being dropped, so the size still counts it.
    static std::vector<std::shared_ptr<AchievmentItem>> rows(const AchievmentPopup& p) {
        std::vector<std::shared_ptr<AchievmentItem>> out;
        for (const auto& c : p.container()->content()->children()) out.push_back(std::dynamic_pointer_cast<AchievmentItem>(c));
        return out;
    }
    static std::string text(const AchievmentItem& r, const char* field) { return r.skin()->getChild<vp::TextField>(field)->text(); }

    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    // Declared after the injector, so it is destroyed before it even if TearDown has not run.
    std::unique_ptr<vp::MediatorMap> mediators;
};

TEST_F(AchievmentPopupTest, EachRowShowsItsBadgeRewardAndWhetherItIsEarned) {
    // The first two rows differ in the earned flag alone, which isolates its effect on the badge
    // and the reward text. The third pairs a known type with an amount that has no badge.
    auto p = showWith(vp::Json::array({row("moneyGet", 100000, 5000, true, "Win 100K coins"),
                                       row("moneyGet", 100000, 5000, false, "Win 100K coins"),
                                       row("collectGift", 75, 5000, true, "Collect 75 gifts"),
                                       row("facebookLike", 0, 300, false, "Like our page")}));
    ASSERT_TRUE(p->container());
    EXPECT_EQ(p->frame()->getChild<vp::MovieClip>("popupName")->currentFrame(), int(BasicPopup::ACHIEVMENTS));
    const auto r = rows(*p);
    ASSERT_EQ(r.size(), 4u);
    struct Expect {
        const char* badge;  // "" for none
        bool earnedLook;
        const char* reward;
        bool coin;
    };
    // An earned row swaps its reward for DONE and hides the coin. The third row is earned as well,
    // yet keeps "5,000" and the coin, because a row without a badge does not get the DONE look.
    const Expect expected[] = {{"mcMoney100K", true, "DONE", false},
                               {"mcMoney100K", false, "5,000", true},
                               {"", false, "5,000", true},
                               {"mcFacebookItem", false, "300", true}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = expected[i];
        // Counted from zero: the four rows stand at 0, 97, 194 and 291.
        EXPECT_DOUBLE_EQ(r[i]->y(), 97.0 * double(i)) << "rows 97 apart";
        EXPECT_EQ(text(*r[i], "tfReward"), e.reward);
        EXPECT_EQ(r[i]->skin()->getChildByName("mcCoinMoney")->visible(), e.coin);
        if (!*e.badge) {
            EXPECT_FALSE(r[i]->badge());
            // Without a badge there is no parent, position or inner clip to look at.
            continue;
        }
        ASSERT_TRUE(r[i]->badge());
        EXPECT_EQ(r[i]->badge()->parent(), r[i]->skin().get());
        EXPECT_EQ(r[i]->badge()->x(), 8);
        EXPECT_EQ(r[i]->badge()->y(), 6);
        // The badge clip holds both looks; itemActive is the layer shown for an earned one.
        EXPECT_EQ(r[i]->badge()->asContainer()->getChildByName("itemActive")->visible(), e.earnedLook);
    }
    EXPECT_EQ(text(*r[0], "tfDescription"), "Win 100K coins");
}

TEST_F(AchievmentPopupTest, ALongListScrollsAndAnEmptyOneShowsNoBar) {
    vp::Json twelve = vp::Json::array();
    // At 97 per row the twelfth starts at 1067, far below the visible window, so the bar and its
    // lower button are needed.
    for (int i = 0; i < 12; ++i) twelve.push_back(row("sendGift", 50, 100, false, "Send 50 gifts"));
    auto p = showWith(twelve);
    EXPECT_TRUE(p->scrollBar()->visible());
    EXPECT_TRUE(p->scrollBar()->scrollDownBtn()->base()->visible());
    PopupManager::closeAllPopups();

    // An empty answer is still an answer: the container is built, with no children, and the bar
    // stays hidden.
    auto empty = showWith(vp::Json::array());
    ASSERT_TRUE(empty->container());
    EXPECT_EQ(empty->container()->content()->numChildren(), 0);
    EXPECT_FALSE(empty->scrollBar()->visible());
}

TEST_F(AchievmentPopupTest, ALaterAnswerReplacesTheRows) {
    auto p = showWith(vp::Json::array({row("sendGift", 50, 100, false, "a"), row("sendGift", 100, 200, false, "b")}));
    // One row after two. Had the new row been appended, there would be three and the last would
    // stand at 194; a count of one at y 0 shows that the old ones went and the layout restarted.
    moduleBus->dispatchEvent(SlotEvent(SlotEvent::ACHIEVMENT_DATA_RESULT,
                                       EventData(vp::Json{{"result", vp::Json::array({row("sendGift", 150, 300, true, "c")})}})));
    ASSERT_EQ(rows(*p).size(), 1u);
    EXPECT_DOUBLE_EQ(rows(*p)[0]->y(), 0);
}

TEST_F(AchievmentPopupTest, TheListLooksLikeTheGame) {
    auto p = showWith(vp::Json::array({row("moneyGet", 10000, 1000, true, "Win 10,000 coins on the slots"),
                                       row("collectGift", 25, 2500, true, "Collect 25 gifts from your friends"),
                                       row("friendInvite", 5, 5000, false, "Invite 5 friends to play"),
                                       row("sendGift", 50, 2500, false, "Send 50 gifts to your friends"),
                                       row("facebookLike", 0, 1000, false, "Like Velmar Slots"),
                                       row("moneyGet", 1000000, 50000, false, "Win 1,000,000 coins")}));
    // Moves the virtual clock to a fixed moment, so the picture comes out the same on each run.
    loop.advance(0.5);
    expectGolden("achievements_popup");
}

}  // namespace
}  // namespace velmar::test
