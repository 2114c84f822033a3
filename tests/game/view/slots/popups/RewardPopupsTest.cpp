/*
 * Plays the level-up and star reward popups on a test stage whose clock moves only when a test
 * advances it. A test fills a popup through initInstance, hands it to PopupManager, then
 * alternates clock steps with clicks to check the texts, the moment a button or tile becomes live
 * and how often "close" is sent. The popups work with mediators registered in SetUp, which share
 * one ApplicationModel through the injector. Tests that want an unlocked slot put it into that
 * model's slotGames before showing the popup. Many clock steps stop just short of a due moment and
 * then just pass it, so their sizes and order matter.
 */
#include <memory>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "framework/display/image/ImageBase.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "view/slots/popups/NewLevelPopup.h"
#include "view/slots/popups/NewStarPopup.h"
#include "view/slots/popups/mediators/NewLevelPopupMediator.h"
#include "view/slots/popups/mediators/NewStarPopupMediator.h"

namespace velmar::test {
namespace {

// Fixture that joins the popup stage to a real mediator map. The injector and the model are made
// afresh for each test, so slots added by one test are not seen by the next.
class RewardPopupsTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The model is mapped and both views are registered before a test shows a popup, so a
        // mediator made for that popup can be given this same model.
        injector->mapValue(model);
        mediators = std::make_unique<vp::MediatorMap>(stage, injector);
        mediators->mapView<NewLevelPopup, NewLevelPopupMediator>();
        mediators->mapView<NewStarPopup, NewStarPopupMediator>();
    }
    void TearDown() override {
        // Popups are dropped while the mediator map still exists, and the map goes before the base
        // class takes down the stage it was built on.
        PopupManager::reset();
        mediators.reset();
        PopupStageTest::TearDown();
    }
    // The three amounts are fixed and all different, so a text placed in the wrong block shows up
    // as a wrong number. Only the level and the count of unlocked games vary between tests.
    static std::shared_ptr<LevelDataVO> level(std::uint32_t number, std::uint32_t unlocked) {
        auto l = std::make_shared<LevelDataVO>();
        l->reward = 5000;
        l->moneyMachineBank = 800;
        l->maxBetPerLine = 50;
        l->levelNumber = number;
        l->newGameUnlocked = unlocked;
        return l;
    }
    void addSlot(const std::string& name, std::uint32_t level) {
        auto s = std::make_shared<SlotVO>();
        s->slotName = name;
        s->availableFromLevel = level;
        s->slotIconURL = "v1/icons/game_logo_" + name + ".png";
        model->slotGames.push_back(s);
    }
    // The close listener is added before the popup is filled and shown, so an early close would be
    // counted too. The listener writes through the caller's pointer, so the counter belongs to the
    // test and not to the fixture.
    std::shared_ptr<NewLevelPopup> showLevel(std::shared_ptr<LevelDataVO> l, int* closes) {
        auto p = std::make_shared<NewLevelPopup>();
        (void)p->addEventListener("close", [closes](vp::Event&) { ++*closes; });
        p->initInstance(*l);
        PopupManager::showPopup(p);
        return p;
    }
    static std::string text(const TimelinePopup& p, const std::string& path) { return p.part<vp::TextField>(path)->text(); }

    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>();
    std::unique_ptr<vp::MediatorMap> mediators;
};

TEST_F(RewardPopupsTest, NewLevelTellsTheLevelAndWhatItBrings) {
    int closes = 0;
    auto p = showLevel(level(7, 0), &closes);
    EXPECT_TRUE(vt::soundStarted("level_up"));
    EXPECT_EQ(text(*p, "level_number_mc.tfLevelNumber"), "7");
    EXPECT_EQ(text(*p, "textBlock_1.tfTitle"), "5000 coins");
    EXPECT_EQ(text(*p, "textBlock_2.tfTitle"), "800 coins");
    EXPECT_EQ(text(*p, "textBlock_3.tfTitle"), "50 coins");
    EXPECT_EQ(text(*p, "textBlock_1.tfDescription"), "Level up bonus");
    EXPECT_EQ(text(*p, "textBlock_2.tfDescription"), "Hourly bonus");
    EXPECT_EQ(text(*p, "textBlock_3.tfDescription"), "Increased line bet");
    // The level was built with newGameUnlocked at 0 and the catalogue is empty, so there is
    // nothing to draw an icon for.
    EXPECT_FALSE(p->icon()) << "no slot unlocked";
}

TEST_F(RewardPopupsTest, NewLevelReadyWorksFromTheShownFrameAndClosesAtOnceWithoutANewSlot) {
    int closes = 0;
    auto p = showLevel(level(3, 0), &closes);
    loop.advance(1.0);
    EXPECT_FALSE(p->readyBtn()->enabled());
    // This click goes to a disabled button. It must be ignored outright and not remembered, or the
    // popup would close later without a second press.
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 0) << "pressed before frame 45";
    loop.advance(0.5);
    // After 1.0 + 0.5 = 1.5 s the clip has reached frame 45, which is where it rests and where the
    // button is switched on.
    EXPECT_EQ(p->skin()->currentFrame(), 45);
    EXPECT_TRUE(p->readyBtn()->enabled());
    loop.advance(0.3);  // the button's fade
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 1);
    // The frame has not moved on, which shows that the press closed the popup directly and did not
    // start the reveal of a new game.
    EXPECT_EQ(p->skin()->currentFrame(), 45);
}

TEST_F(RewardPopupsTest, ANewSlotIsRevealedOnTheFirstPressAndTheSecondCloses) {
    // The slot is picked by an exact level match and catalogue order. For level 5 the level 4 slot
    // is passed over, and of the two level 5 slots the first one added supplies the icon.
    addSlot("slotfarm", 4);
    addSlot("slotegypt", 5);
    addSlot("slotpirates", 5);  // unlocked at the same level, later in the catalogue
    int closes = 0;
    auto p = showLevel(level(5, 1), &closes);
    ASSERT_TRUE(p->icon());
    EXPECT_NE(p->icon()->src().find("game_logo_slotegypt.png"), std::string::npos);
    EXPECT_EQ(p->icon()->parent(), p->part<vp::DisplayObjectContainer>("slotIcon").get());
    // 1.8 s covers the 1.5 s needed to reach frame 45 and the 0.3 s fade of the button.
    loop.advance(1.8);
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(p->newGameShown());
    loop.advance(0.5);
    // A frame past 45 shows that the first press set the clip running again. The reveal is still
    // under way here, and the next press must close the popup without waiting for its end.
    EXPECT_GT(p->skin()->currentFrame(), 45);
    click(p->readyBtn()->base());  // during the reveal
    EXPECT_EQ(closes, 1);

    int none = 0;
    auto q = showLevel(level(9, 1), &none);  // no slot of that level: the reveal still plays
    EXPECT_FALSE(q->icon());
    loop.advance(1.8);
    click(q->readyBtn()->base());
    // The reveal runs from frame 45 to frame 77 and stops there by itself. The popup then stays
    // open until the second press, even though no icon was found.
    loop.advance(1.2);
    EXPECT_EQ(q->skin()->currentFrame(), 77);
    EXPECT_FALSE(q->skin()->isPlaying());
    EXPECT_EQ(none, 0);
    click(q->readyBtn()->base());
    EXPECT_EQ(none, 1);
}

TEST_F(RewardPopupsTest, StarRewardTilesTheirTextsPlacesAndTimes) {
    // One row of the table: the amounts given to the popup, then the icon labels, texts and x
    // positions expected, tile by tile in the same order.
    struct Case {
        unsigned keys, coins, lines;
        std::vector<std::string> icons, labels;
        std::vector<double> xs;
    };
    // A zero amount gives no tile, and the rest keep the order keys, coins, lines. The x positions
    // depend on the number of tiles: one sits at -75, two are 210 apart from -180, and three are
    // 165 apart from -240.
    const Case cases[] = {
        {2, 0, 0, {"key"}, {"2 x Key Bonus"}, {-75}},
        {0, 500, 18, {"money", "18_lines"}, {"500 x Coins Bonus", "18 Lines are unlocked"}, {-180, 30}},
        {3, 1200, 30, {"key", "money", "30_lines"}, {"3 x Key Bonus", "1200 x Coins Bonus", "30 Lines are unlocked"},
         {-240, -75, 90}},
        {0, 0, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icons.size());
        auto p = std::make_shared<NewStarPopup>();
        p->initInstance(3, c.keys, c.coins, c.lines);
        PopupManager::showPopup(p);
        const auto& tiles = p->rewardTiles();
        // This has to stop the test on a mismatch, because the loops below index the expected
        // lists by tile number.
        ASSERT_EQ(tiles.size(), c.icons.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i]->getChild<vp::MovieClip>("icon_mc")->currentLabel(), c.icons[i]);
            EXPECT_EQ(tiles[i]->getChild<vp::TextField>("label_txt")->text(), c.labels[i]);
            EXPECT_DOUBLE_EQ(tiles[i]->x(), c.xs[i]);
            EXPECT_DOUBLE_EQ(tiles[i]->y(), -60);
        }
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Tile i is due at 1.0 + 0.3 * i seconds. The steps add up to 0.95 and 1.05 for the
            // first tile, 1.25 and 1.35 for the second, and 1.55 and 1.65 for the third, so each
            // one is checked just before and just after its time.
            loop.advance(i == 0 ? 0.95 : 0.2);
            EXPECT_FALSE(tiles[i]->parent()) << "tile " << i << " before its time";
            loop.advance(0.1);
            EXPECT_EQ(tiles[i]->parent(), p.get()) << "tile " << i << " at " << 1.0 + 0.3 * i << " s";
        }
        EXPECT_TRUE(p->readyBtn()->enabled());
        // The popup is closed and the clock run on, so nothing still pending from this case
        // reaches the next one.
        PopupManager::closeAllPopups();
        loop.advance(2);
    }
}

TEST_F(RewardPopupsTest, StarMeterGainsTheStarAndReadyClosesAtAnyTime) {
    auto p = std::make_shared<NewStarPopup>();
    int closes = 0;
    (void)p->addEventListener("close", [&](vp::Event&) { ++closes; });
    p->initInstance(3, 1, 100, 0);
    EXPECT_TRUE(vt::soundStarted("new_star"));
    auto meter = p->part<vp::MovieClip>("stars");
    // With 3 stars given, the meter starts on frame 5. It moves to frame 6 only later, as checked
    // 0.6 s after the popup is shown.
    EXPECT_EQ(meter->currentFrame(), 5);
    EXPECT_EQ(p->skin()->currentFrame(), 1);
    PopupManager::showPopup(p);
    loop.advance(0.2);
    loop.advance(0.1);  // past the popup manager's fade
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 1) << "the ready button works before the tiles";
    // A second press on the closing popup must not send "close" again.
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 1);
    loop.advance(0.3);
    EXPECT_EQ(meter->currentFrame(), 6);
    loop.advance(2);  // the tiles still due go to a popup no longer shown
    EXPECT_FALSE(inLayer(p));
}

TEST_F(RewardPopupsTest, GoldenPicturesOfTheRewardPopups) {
    addSlot("slotegypt", 5);
    int closes = 0;
    showLevel(level(5, 1), &closes);
    // 1.6 s is past the moment the clip comes to rest on frame 45, so the picture is taken of a
    // still popup.
    loop.advance(1.6);
    expectGolden("popup_new_level");
    PopupManager::closeAllPopups();
    loop.advance(0.5);

    auto star = std::make_shared<NewStarPopup>();
    star->initInstance(3, 2, 1500, 18);
    PopupManager::showPopup(star);
    // All three amounts are above zero, so the last tile is due at 1.6 s. At 2.3 s the whole row
    // is in the picture.
    loop.advance(2.3);
    expectGolden("popup_new_star");
}

}  // namespace
}  // namespace velmar::test
