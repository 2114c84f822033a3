// The slot screen's smaller parts in a Vampires slot opened from the device
// build's own document root against the stand-in game server: the line
// indicator, the free-spin counter, the star progress bar and the quest badge.
#include "../common/view/SlotFlowFixture.h"
#include "model/vo/QuestVO.h"
#include "framework/managers/PopupManager.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SpinResultEvent.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/SlotProgressBar.h"

namespace velmar {
namespace {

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
    std::shared_ptr<QuestIcon> lobbyBadge() const { return find<Lobby>(stage)->questIcon(); }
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
    // Each got its mediator where the Part puts it: the badge's from the main context.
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
    }, 10));
    while (PopupManager::popupCount() > 0) PopupManager::getLastPopup()->dispatchEvent("close");  // the close's own offers
    loop.advance(1);
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return view->modulesContainer()->numChildren() == 1; }, 15));
    auto again = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
    ASSERT_TRUE(again && again != module);
    EXPECT_FALSE(again->questIcon()->visible());
    again->showPaytable(18);
    again->hidePaytable();
    again->startBonusGame(3);
    again->endBonusGame();
    EXPECT_FALSE(again->questIcon()->visible());
    EXPECT_TRUE(again->linesIndicator()->visible());
}

}  // namespace
}  // namespace velmar
