/*
 * Checks the quest popup together with its mediator, the player model and both event buses. A test
 * makes a quest, which is placed in the model and handed to the popup as the same object, so flags
 * changed on closing can be read back from it. The ready button works only after the opening
 * timeline has reached frame 45, which is why the tests wait 1.6 s before clicking. Closing an
 * open quest ends there, while closing a freshly completed one also leaves the slot and brings up
 * a notice.
 */
#include <memory>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "model/ApplicationModel.h"
#include "model/vo/QuestVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "view/slots/popups/QuestPopup.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/mediators/QuestPopupMediator.h"

namespace velmar::test {
namespace {

class QuestPopupTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // All three are mapped before the first popup is shown, so that its mediator works on the
        // objects the tests watch.
        injector->mapValue(bus);
        injector->mapValue(moduleBus);
        injector->mapValue(model);
        mediators = std::make_unique<vp::MediatorMap>(stage, injector);
        mediators->mapView<QuestPopup, QuestPopupMediator>();
        // Above the level 5 from which quests are open; below it the progress line shows the
        // unlock text instead.
        model->currentUser->level = 7;
        // Leaving a slot is seen here as an event on the context bus, so no slot module is needed.
        bag += bus->addEventListener(SlotEvent::SLOT_GAME_CLOSED, [this](vp::Event&) { ++slotCloses; });
    }
    void TearDown() override {
        // Popups are dropped while their mediators' map is still there, then the map, then the
        // stage set up by the base class.
        PopupManager::reset();
        mediators.reset();
        PopupStageTest::TearDown();
    }
    // Puts the quest into the model as well as returning it. The time of 3725 seconds is 1 h 2 min
    // 5 s, chosen so that the countdown has an hours part.
    std::shared_ptr<QuestVO> quest(const char* type, int aim, int progress, bool complete = false, bool updated = false) {
        auto q = std::make_shared<QuestVO>();
        q->type = type;
        q->time = 3725;
        q->aim = aim;
        q->progress = progress;
        q->reward = 1000;
        q->isComplete = complete;
        q->isUpdated = updated;
        model->questVO = q;
        return q;
    }
    std::shared_ptr<QuestPopup> show(const std::shared_ptr<QuestVO>& q) {
        auto p = std::make_shared<QuestPopup>();
        // The quest is set before the popup is shown, so it is there when the texts and icon are
        // filled in.
        p->questVO = q;
        PopupManager::showPopup(p);
        return p;
    }
    static std::string text(const QuestPopup& p, const char* path) { return p.part<vp::TextField>(path)->text(); }

    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    // Takes the bus in its initialiser, so it has to stay declared below it.
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::unique_ptr<vp::MediatorMap> mediators;
    vp::ConnectionBag bag;
    int slotCloses = 0;
};

TEST_F(QuestPopupTest, TaskProgressTitleAndIconFollowTheQuestAndThePlayersLevel) {
    struct Case {
        const char* type;
        int level;
        bool complete;
        const char* task;
        const char* progress;
        int title, icon;
    };
    // The level lock outranks completion in the progress line: at level 3 a complete quest still
    // reads as locked, though its title is already on frame 2. Level 5 itself counts as unlocked.
    // A type without a text of its own gets the fallback task and icon 1.
    const Case cases[] = {
        {"spins", 7, false, "Make 200 spins and get 1000 coins!", "( 35 / 200 )", 1, 4},
        {"spins", 3, true, "Make 200 spins and get 1000 coins!", "UNLOCKED AT  LEVEL 5!", 2, 4},
        {"money", 5, true, "Win 200 coins and get 1000 coins bonus!", "Mission complete! Wait for the next one!", 2, 1},
        {"double", 9, false, "Win 3 steps at risk game 200 times and get 1000 coins!", "( 35 / 200 )", 1, 3},
        {"treasure", 7, false, "Do something FTW!", "( 35 / 200 )", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + std::to_string(c.level));
        model->currentUser->level = c.level;
        auto p = show(quest(c.type, 200, 35, c.complete));
        EXPECT_EQ(text(*p, "task_lbl.task_txt"), c.task);
        EXPECT_EQ(text(*p, "progress_lbl.progress_txt"), c.progress);
        EXPECT_EQ(p->part<vp::MovieClip>("title")->currentFrame(), c.title);
        EXPECT_EQ(p->part<vp::MovieClip>("icon")->currentFrame(), c.icon);
        PopupManager::closeAllPopups();
    }
}

TEST_F(QuestPopupTest, ReadyWorksFromTheShownFrameAndTheCountdownRunsUntilTheClose) {
    auto q = quest("spins", 50, 10);
    auto p = show(q);
    int closes = 0;
    bag += p->addEventListener("close", [&](vp::Event&) { ++closes; });
    EXPECT_FALSE(p->readyBtn()->enabled());
    EXPECT_EQ(text(*p, "timer.timer_txt"), "") << "the first text comes after a second";
    // One tick takes 3725 to 3724, and with hours left the seconds are not shown.
    loop.advance(1.0);
    EXPECT_EQ(text(*p, "timer.timer_txt"), "01h 02m");
    loop.advance(0.6);
    EXPECT_TRUE(p->readyBtn()->enabled()) << "frame 45 is reached in 1.5 s";
    // The second click lands while the popup is closing and must not report another close.
    click(p->readyBtn()->base());
    click(p->readyBtn()->base());
    EXPECT_EQ(closes, 1);
    loop.advance(0.5);
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(p->timerRunning());
    EXPECT_EQ(slotCloses, 0) << "an open quest closes without further effect";

    // At zero the text switches to minutes and seconds and stays at "00m 00s" after a tick,
    // without going negative.
    q->time = 0;
    auto again = show(q);
    loop.advance(1.0);
    EXPECT_EQ(text(*again, "timer.timer_txt"), "00m 00s");
    EXPECT_TRUE(again->timerRunning()) << "opening it again starts a new countdown";
}

TEST_F(QuestPopupTest, ClosingAFreshlyCompletedQuestLeavesTheSlotAndShowsTheNoticeHalfASecondLater) {
    // Both flags matter: complete alone is not enough, as the last part of this test shows.
    auto q = quest("spins", 50, 50, true, true);
    auto p = show(q);
    EXPECT_TRUE(vt::soundStarted("level_up"));
    EXPECT_TRUE(p->part<vp::MovieClip>("stars")->isPlaying());
    loop.advance(1.6);
    click(p->readyBtn()->base());
    EXPECT_FALSE(q->isUpdated) << "seen";
    EXPECT_EQ(slotCloses, 1);
    // Just short of the half second: the quest popup has gone and the notice has not come. The
    // next 0.2 s carry the clock past it.
    loop.advance(0.4);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    loop.advance(0.2);
    auto notice = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->popupType, SmallPopup::QUEST_COMPLETION_CONTENT);
    // The notice groups the digits, while the task text of the quest popup writes the same reward
    // as 1000.
    EXPECT_EQ(notice->skin()->getChild<vp::TextField>("mcQuestCompleteContent.tfCoinsCount")->text(), "1,000");
    PopupManager::closeAllPopups();
    loop.advance(1);

    // Seen already: the same close does nothing more.
    auto seen = show(q);
    // The quest is still complete, but the first close cleared isUpdated, and that keeps the slot
    // and the notice out of this one.
    loop.advance(1.6);
    click(seen->readyBtn()->base());
    loop.advance(1);
    EXPECT_EQ(slotCloses, 1);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}

TEST_F(QuestPopupTest, ThePopupLooksLikeTheGame) {
    auto p = show(quest("bonus", 20, 12));
    // Past the opening timeline, so the picture shows the popup with its ready button enabled.
    loop.advance(1.6);
    expectGolden("quest_popup");
}

}  // namespace
}  // namespace velmar::test
