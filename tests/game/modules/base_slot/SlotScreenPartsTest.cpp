// The slot screen's smaller parts in a Vampires slot opened from the device
// build's own document root against the stand-in game server: the line
// indicator, the free-spin counter, the star progress bar and the quest badge.
#include "../common/view/SlotFlowFixture.h"

#include <functional>

#include "model/vo/QuestVO.h"
#include "framework/managers/PopupManager.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/base_slot/view/Roll.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/pics/ScatterPic.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SpinResultEvent.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/SlotProgressBar.h"

namespace velmar {
namespace {

using test::kLines;

// Three scatters on the top row, nothing that pays; and reels with nothing at all.
const devserver::Reels kScatterReels{{{2, 5, 2, 7, 2}, {9, 10, 9, 10, 9}, {11, 4, 5, 6, 7}}};
const devserver::Reels kBlankReels{{{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}};

// The counter's digits as shown: "5", "12"; "?" for a frame that is no digit.
std::string counter(const FreeSpinsBlock& b) {
    auto digit = [](int frame) { return frame >= 1 && frame <= 10 ? std::to_string(frame % 10) : std::string("?"); };
    return (b.tens()->visible() ? digit(b.tens()->currentFrame()) : "") + digit(b.ones()->currentFrame());
}

struct SlotScreenPartsTest : test::SlotFlowTest {
    // Each item's active mark of a bar, "1" shown, "0" hidden.
    static std::string marks(const LinesIndicatorBar& bar) {
        std::string s;
        for (const auto& item : bar.linesArray()) {
            auto mark = LinesIndicatorBar::markOf(*item);
            s += mark && mark->visible() ? '1' : '0';
        }
        return s;
    }
    int depthOf(const std::shared_ptr<vp::DisplayObject>& part) const { return module->slotContainer()->getChildIndex(part); }
    std::shared_ptr<QuestIcon> lobbyBadge() const { return vt::findView<Lobby>(stage)->questIcon(); }
    void queueReels(std::initializer_list<devserver::Reels> reels) {
        server->game().locked([&](auto& g) {
            for (const auto& r : reels) g.slotRig().nextReels.push_back(r);
        });
    }
    template <class Fn>
    void onPlayer(Fn&& fn) {
        const std::string uid = model->currentUser->uid.value_or("");
        server->game().locked([&](auto& g) { fn(g, *g.players().find(uid, "native")); });
    }
    // Times and counts of module-bus events from now on.
    std::map<std::string, std::vector<double>> heard;
    void listenTo(std::initializer_list<const char*> types) {
        for (const char* type : types)
            bag += root->context()->moduleBus().addEventListener(type, [this, type](vp::Event&) {
                heard[type].push_back(loop.scheduler().now());
            });
    }
    // A "questInfo" answer from the server, as the lobby's badge asks for one.
    void askForQuest() {
        const auto n = countOf("questInfo");
        data->getQuestInfo();
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return countOf("questInfo") > n && idle(); }, 10));
    }
    void expectLooksLike(const std::string& golden) {
        saveStage(golden);
        EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight()), golden, 3));
    }
};

TEST_F(SlotScreenPartsTest, ThePartsStandInPlaceAndOrderAndTheOverlaysHideThem) {
    auto& m = *module;
    ASSERT_TRUE(m.linesIndicator() && m.freeSpinCounter() && m.slotProgressBar() && m.questIcon());
    const std::vector<std::pair<vp::DisplayObjectPtr, vp::Point>> placed = {
        {m.resultLines(), {0, 175}},      {m.linesIndicator(), {11, 152}},       {m.freeSpinCounter(), {370, 175}},
        {m.controlPanel(), {11, 640}},    {m.slotProgressBar(), {162, 150}},     {m.questIcon(), {0, 152}}};
    int below = depthOf(m.rolls());
    for (const auto& [part, at] : placed) {
        EXPECT_EQ(part->parent(), m.slotContainer().get());
        EXPECT_DOUBLE_EQ(part->x(), at.x);
        EXPECT_DOUBLE_EQ(part->y(), at.y);
        EXPECT_GT(depthOf(part), below) << "stacked from the reels up";
        below = depthOf(part);
    }
    // Each got its mediator from the context that owns it: the badge's from the main context.
    auto& slotMap = m.moduleContext()->mediatorMap();
    EXPECT_TRUE(slotMap.hasMediator(*m.linesIndicator()));
    EXPECT_TRUE(slotMap.hasMediator(*m.freeSpinCounter()));
    EXPECT_FALSE(slotMap.hasMediator(*m.questIcon()));
    EXPECT_TRUE(root->context()->mediatorMap().hasMediator(*m.questIcon()));

    // An 18-line slot opens with all eighteen lines marked; the counter waits for a run.
    EXPECT_EQ(marks(*m.linesIndicator()->leftBar()), "111111111");
    EXPECT_EQ(marks(*m.linesIndicator()->rightBar()), "111111111");
    EXPECT_FALSE(m.freeSpinCounter()->visible());
    // The start-up's quest fills the slot's badge too, counting down each second.
    ASSERT_TRUE(model->questVO);
    EXPECT_TRUE(m.questIcon()->visible());
    loop.advance(1.05);
    EXPECT_EQ(m.questIcon()->timerText()->text(), lobbyBadge()->timerText()->text());
    EXPECT_EQ(m.questIcon()->timerText()->text().size(), 7u);

    // The pay table covers the reels, the indicator and the badge; the progress bar stays.
    auto& bus = root->context()->moduleBus();
    bus.dispatchEvent(SlotEvent(SlotEvent::PAYTABLE_SHOW));
    for (vp::DisplayObject* part : std::initializer_list<vp::DisplayObject*>{m.linesIndicator().get(), m.questIcon().get(), m.resultLines().get()}) EXPECT_FALSE(part->visible());
    EXPECT_TRUE(m.slotProgressBar()->visible());
    bus.dispatchEvent(SlotEvent(SlotEvent::PAYTABLE_HIDE));
    EXPECT_TRUE(m.linesIndicator()->visible());
    EXPECT_TRUE(m.questIcon()->visible()) << "it holds a quest";

    // A star that raises the line maximum builds a new indicator at the old one's depth.
    const auto oldIndicator = m.linesIndicator();
    m.startDoubleGame();
    const int depth = depthOf(oldIndicator);
    model->currentSlot->maxLinesCount = 30;
    bus.dispatchEvent(SlotEvent(SlotEvent::NEW_STAR_ACHIEVED));
    ASSERT_NE(m.linesIndicator(), oldIndicator);
    EXPECT_FALSE(oldIndicator->parent());
    EXPECT_EQ(depthOf(m.linesIndicator()), depth);
    EXPECT_FALSE(m.linesIndicator()->visible()) << "hidden like the one it replaces";
    EXPECT_TRUE(m.linesIndicator()->leftBar()->linesArray()[0]->visible());
    EXPECT_EQ(m.linesIndicator()->leftBar()->linesArray()[0]->currentFrame(), 30);
    m.endDoubleGame();
    EXPECT_TRUE(m.linesIndicator()->visible());
}

TEST_F(SlotScreenPartsTest, ABonusGameHidesTheBadgeWithThePanelsAndItsEndBringsItBackOnlyWithAQuest) {
    auto& m = *module;
    m.startBonusGame(3);
    for (vp::DisplayObject* part : std::initializer_list<vp::DisplayObject*>{m.controlPanel().get(), m.slotProgressBar().get(), m.questIcon().get(), m.linesIndicator().get()})
        EXPECT_FALSE(part->visible());
    EXPECT_FALSE(m.freeSpinCounter()->visible());
    m.endBonusGame();
    EXPECT_TRUE(m.slotProgressBar()->visible());
    EXPECT_TRUE(m.questIcon()->visible());

    // A visit without a quest: its badge stays hidden through the overlays.
    model->questVO.reset();
    const auto slot = model->currentSlot;
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] {
        return view->modulesContainer()->numChildren() == 0 && !data->requestInProgress() && data->queuedCount() == 0;
    }, 30));
    while (PopupManager::popupCount() > 0) PopupManager::getLastPopup()->dispatchEvent("close");  // the close's own offers
    loop.advance(1);
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return view->modulesContainer()->numChildren() == 1; }, 30));
    auto again = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
    ASSERT_TRUE(again && again != module);
    EXPECT_FALSE(again->questIcon()->visible());
    again->showPaytable(18);
    again->hidePaytable();
    again->startBonusGame(3);
    again->endBonusGame();
    EXPECT_FALSE(again->questIcon()->visible());
    EXPECT_TRUE(again->linesIndicator()->visible());

    // The double-up leaves the badge as it is; a quest that arrives meanwhile shows when it closes.
    again->startDoubleGame();
    askForQuest();
    ASSERT_TRUE(model->questVO);
    EXPECT_EQ(again->questIcon()->questVO(), model->questVO);
    EXPECT_FALSE(again->questIcon()->visible()) << "not over the double-up";
    again->moduleContext()->bus().dispatchEvent(SlotEvent(SlotEvent::DOUBLE_GAME_COLLECT));
    EXPECT_TRUE(again->questIcon()->visible());
}

// A quest answer while the pay table or a bonus game covers the reels fills the
// badge; it shows, with that quest, only when the overlay goes.
TEST_F(SlotScreenPartsTest, AQuestArrivingUnderAnOverlayShowsWhenTheOverlayCloses) {
    struct Cover {
        const char* name;
        std::function<void(SlotGame&)> open, close;
    };
    const Cover covers[] = {
        {"pay table", [](SlotGame& m) { m.showPaytable(18); }, [](SlotGame& m) { m.hidePaytable(); }},
        {"bonus game", [](SlotGame& m) { m.startBonusGame(3); }, [](SlotGame& m) { m.endBonusGame(); }},
    };
    auto& badge = *module->questIcon();
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.name);
        c.open(*module);
        EXPECT_FALSE(badge.visible());
        const auto before = model->questVO;
        askForQuest();
        ASSERT_NE(model->questVO, before);
        EXPECT_EQ(badge.questVO(), model->questVO) << "filled";
        EXPECT_FALSE(badge.visible()) << "still under the overlay";
        c.close(*module);
        EXPECT_TRUE(badge.visible());
        EXPECT_EQ(badge.questVO(), model->questVO);
    }
}

TEST_F(SlotScreenPartsTest, AFreeSpinRunIsIntroducedThenCountedDownToZeroOnTheSlotScreen) {
    auto& block = *module->freeSpinCounter();
    std::vector<std::string> shown;  // the counter at each free spin
    int spins = 0;
    bag += root->context()->moduleBus().addEventListener(SlotEvent::SPIN, [&](vp::Event&) {
        if (++spins > 1) shown.push_back(counter(block));
    });
    listenTo({SpinResultEvent::SHOW_FREESPINS, SpinResultEvent::SHOW_FREESPINS_COMPLETE, SlotEvent::SCATTER_ANIMATION,
              SlotEvent::SCATTER_ANIMATION_ENDED, SpinResultEvent::SHOW_FREESPINS_RESULT, SpinResultEvent::STOP_ROLLS_COMPLETE});
    spin(kScatterReels);
    queueReels({kBlankReels, kBlankReels, kBlankReels, kBlankReels, kBlankReels});
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return !heard[SpinResultEvent::SHOW_FREESPINS].empty(); }, 30));
    EXPECT_EQ(slotModel().freeSpinLeft, 5u) << "18 lines give five";

    // The intro: the scatters on the reels animate at once, the block shows a second later.
    const double t0 = heard[SpinResultEvent::SHOW_FREESPINS][0];
    EXPECT_EQ(heard[SlotEvent::SCATTER_ANIMATION], std::vector<double>{t0});
    std::vector<std::shared_ptr<ScatterPic>> scatters;
    for (const auto& roll : module->rolls()->rolls())
        for (const auto& cell : roll->cells())
            if (auto pic = std::dynamic_pointer_cast<ScatterPic>(cell->realItem())) scatters.push_back(pic);
    ASSERT_EQ(scatters.size(), 3u);
    for (const auto& pic : scatters) EXPECT_TRUE(pic->animating());
    EXPECT_FALSE(block.visible());
    loop.advance(1.05);
    EXPECT_TRUE(block.visible());
    EXPECT_EQ(counter(block), "5");
    ASSERT_TRUE(block.winMultiplier());
    EXPECT_EQ(block.winMultiplier()->currentLabel(), "s3");
    loop.advance(3.5);  // 4.55 s
    ASSERT_EQ(heard[SpinResultEvent::SHOW_FREESPINS_COMPLETE].size(), 1u);
    EXPECT_NEAR(heard[SpinResultEvent::SHOW_FREESPINS_COMPLETE][0] - t0, 4.5, 0.04);
    EXPECT_EQ(spins, 2) << "the first free spin follows at once";
    EXPECT_EQ(heard[SlotEvent::SCATTER_ANIMATION_ENDED].size(), 1u);
    for (const auto& pic : scatters) {
        EXPECT_FALSE(pic->animating());
        if (pic->holdsSkin()) {
            EXPECT_EQ(pic->skin()->currentFrame(), 1);
        }
    }

    // The second free spin's reels at rest, the badge gone: the counter reads 3.
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return heard[SpinResultEvent::STOP_ROLLS_COMPLETE].size() == 3; }, 40));
    loop.advance(0.6);
    EXPECT_EQ(counter(block), "3");
    EXPECT_DOUBLE_EQ(block.winMultiplier()->alpha(), 0);
    ASSERT_EQ(module->questIcon()->timerText()->text(), "23h 59m") << "the golden image holds this text";
    expectLooksLike("slot_free_spins");

    // Down to zero, then the run's result hides the block.
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return !heard[SpinResultEvent::SHOW_FREESPINS_RESULT].empty(); }, 60));
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(heard[SlotEvent::SCATTER_ANIMATION_ENDED].size(), 5u);
    EXPECT_FALSE(block.visible());
    EXPECT_FALSE(block.insideFreeSpins());
}

TEST_F(SlotScreenPartsTest, ThreeStarsLightOneByOneAfterTheFillAndStayLit) {
    auto& bar = *module->slotProgressBar();
    EXPECT_EQ(bar.starsCount(), 0u);
    const std::uint32_t slotId = model->currentSlot->slotId;
    onPlayer([&](auto& g, auto& player) {
        auto& progress = g.progress(player, *g.catalogue().slot(slotId));
        progress.stars = 3;
        progress.rating = 40;
    });
    spin(kBlankReels);
    // The answer brings the slot's stars and rating: the fill runs in a second and
    // the stars light at 1.5, 2 and 2.5 s.
    ASSERT_EQ(model->currentSlot->stars, 3u);
    const double fraction = model->currentSlot->rating / 100;
    EXPECT_GT(fraction, 0.4);
    loop.advance(1.05);
    EXPECT_NEAR((bar.fill()->x() + bar.fillWidth()) / bar.fillWidth(), fraction, 1e-9);
    auto lit = [&] {
        int n = 0;
        for (const auto& star : bar.stars()) n += star->currentFrame() > 1;
        return n;
    };
    EXPECT_EQ(lit(), 0);
    loop.advance(0.5);
    EXPECT_EQ(lit(), 1);
    loop.advance(1);
    EXPECT_EQ(lit(), 3);
    EXPECT_TRUE(bar.bar()->visible());
    // At rest a second after the input comes back (the spin button's blink runs from then).
    listenTo({SpinResultEvent::ALLOW_USER_INPUT});
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return !heard[SpinResultEvent::ALLOW_USER_INPUT].empty(); }, 30));
    loop.advance(1);
    EXPECT_EQ(lit(), 3);
    ASSERT_EQ(module->questIcon()->timerText()->text(), "23h 59m") << "the golden image holds this text";
    expectLooksLike("slot_three_stars");
}

TEST_F(SlotScreenPartsTest, AQuestRunningOutWhileTheSlotIsOpenReadsZeroThereAndOnlyTheLobbyAsksOnceAtATime) {
    // The quest has three seconds left when the lobby next asks for it.
    onPlayer([](auto& g, auto& player) { player.quest.startMs = g.now() - (player.quest.durationS - 3) * 1000; });
    lobbyBadge()->dispatchEvent(vp::Event(QuestIcon::EVENT_NEED_UPDATE));
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return model->questVO->time == 3; }, 10));
    auto& badge = *module->questIcon();
    EXPECT_EQ(badge.questVO(), model->questVO) << "both badges hold the new quest";
    int slotAsks = 0;
    vp::ScopedConnection asks = badge.addEventListener(QuestIcon::EVENT_NEED_UPDATE, [&](vp::Event&) { ++slotAsks; });

    // Meanwhile it runs out on the server, which is slow to answer now.
    onPlayer([](auto& g, auto& player) { player.quest.startMs = g.now() - (player.quest.durationS + 1) * 1000; });
    server->game().locked([](auto& g) { g.faults().setFromText("questInfo=slow:1500"); });
    const long before = countOf("questInfo");
    loop.advance(6);
    EXPECT_EQ(badge.timerText()->text(), "00m 00s");
    EXPECT_EQ(lobbyBadge()->timerText()->text(), "00m 00s");
    EXPECT_GE(slotAsks, 3) << "every tick at zero";
    EXPECT_EQ(countOf("questInfo") - before, 1) << "the slot's badge asks nobody; the lobby one request at a time";

    // The answer brings the next quest to both badges. Virtual time holds still while
    // the slow answer comes. The two badges tick a second apart at phases of their own:
    // a second after the answer one may round to a whole day left and the other not,
    // so both are read once every tick is past that boundary.
    ASSERT_TRUE(vt::pumpFrozen(loop, data->http(), [&] { return model->questVO->time > 3; }, 30));
    loop.advance(2);
    EXPECT_EQ(badge.timerText()->text(), "23h 59m");
    EXPECT_EQ(lobbyBadge()->timerText()->text(), "23h 59m");
}

}  // namespace
}  // namespace velmar
