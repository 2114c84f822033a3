// A slot machine opened through the device build's own document root, played
// against the stand-in game server over HTTPS: the space key spins, the reels
// stop on the server's symbols, the winning line shows, and collect pays it in.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/base_slot/view/Roll.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/base_slot/view/pics/SpecialPic.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "platform/core/Random.h"
#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "events/ServerEvent.h"
#include "services/ServerDataService.h"
#include "support/FindView.h"
#include "support/Golden.h"
#include "support/game/DeviceFlow.h"
#include "utils/AssetGetter.h"
#include "view/ApplicationView.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

struct SlotScreenFlowTest : vt::DeviceFlow {
    vp::ScopedRandom random{std::make_shared<vp::SeededRandom>(7)};
    std::map<std::string, std::vector<double>> heard;  // module-bus events and their times

    void SetUp() override {
        ASSERT_TRUE(hasArt()) << "no generated art";
        makeFolders("slot-screen-flow");
        startRoot(servingArt());
        if (HasFatalFailure()) return;
        auto& bus = *root->context()->injector().get<vp::ModuleBus>();
        for (const char* type : {SpinResultEvent::STOP_ROLLS_COMPLETE, SlotEvent::SHOW_WIN_LINE,
                                 SpinResultEvent::SHOW_WIN_LINES_COMPLETE, SpinResultEvent::ALLOW_USER_INPUT,
                                 SlotEvent::SPIN})
            bag += bus.addEventListener(type, [this, type](vp::Event&) { heard[type].push_back(loop.scheduler().now()); });
    }
    void advanceTo(double t) {
        if (t > loop.scheduler().now()) loop.advance(t - loop.scheduler().now());
    }
    // Opens the named slot from the lobby and waits for its control panel.
    std::shared_ptr<ControlPanel> openSlot(const std::string& name) {
        if (!pump([&] { return view->inited(); })) return nullptr;
        std::shared_ptr<SlotVO> slot;
        for (auto& s : model->slotGames)
            if (s->slotName.value_or("") == name) slot = s;
        EXPECT_TRUE(slot) << name;
        if (!slot) return nullptr;
        root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
        std::shared_ptr<ControlPanel> panel;
        pump([&] { return (panel = vt::findView<ControlPanel>(stage)) != nullptr; });
        EXPECT_TRUE(panel) << "modules shown: " << view->modulesContainer()->numChildren();
        return panel;
    }
    void queueReels(const devserver::Reels& reels) {
        server->game().locked([&](devserver::GameServer& g) {
            g.slotRig().nextReels.push_back(reels);
            return 0;
        });
    }
};

TEST_F(SlotScreenFlowTest, TheSpaceKeySpinsTheReelsOntoTheServersSymbolsAndAWinShowsAndIsCollected) {
    auto panel = openSlot("slotfruit");
    ASSERT_TRUE(panel);
    auto rolls = vt::findView<RollsContainer>(stage);
    ASSERT_TRUE(rolls);
    ASSERT_EQ(rolls->rolls().size(), 5u);
    // Cherries on the middle row of the first four reels.
    const devserver::Reels reels{{{4, 5, 1, 7, 8}, {9, 9, 9, 9, 4}, {5, 6, 7, 3, 2}}};
    queueReels(reels);
    const std::uint32_t creditsBefore = model->currentUser->credits;
    const double bet = panel->stake() * panel->linesCount();

    input->keyDown(vp::KeyEvent::SPACE);
    ASSERT_EQ(heard[SlotEvent::SPIN].size(), 1u);
    const double spunAt = heard[SlotEvent::SPIN][0];
    EXPECT_TRUE(rolls->rolls()[0]->spinning());
    ASSERT_TRUE(pump([&] { return !heard[SpinResultEvent::STOP_ROLLS_COMPLETE].empty(); }));
    const double stoppedAt = heard[SpinResultEvent::STOP_ROLLS_COMPLETE][0];
    EXPECT_GT(stoppedAt - spunAt, 1.6 + 4 * 0.101) << "left to right, after the minimum spin";
    EXPECT_EQ(model->currentUser->credits, creditsBefore - std::uint32_t(bet)) << "the bet is taken when the answer comes";

    // Settled: every reel shows the server's column.
    loop.advance(0.6);
    const auto assets = model->slotAssetsGroup();
    for (std::size_t reel = 0; reel < 5; ++reel) {
        const auto& cells = rolls->rolls()[reel]->cells();
        for (std::size_t row = 0; row < 3; ++row) {
            const int id = reels[row][reel];
            const auto& cell = *cells[row + 1];
            EXPECT_DOUBLE_EQ(cell.y(), 159.0 * double(row));
            if (id <= 3) {
                auto* pic = dynamic_cast<SpecialPic*>(cell.realItem().get());
                ASSERT_TRUE(pic) << "reel " << reel + 1 << " row " << row;
                EXPECT_TRUE(pic->holdsSkin());
            } else {
                auto* holder = cell.realItem() ? cell.realItem()->asContainer() : nullptr;
                ASSERT_TRUE(holder && holder->numChildren() == 1) << "reel " << reel + 1 << " row " << row;
                auto still = std::dynamic_pointer_cast<vp::Bitmap>(holder->getChildAt(0));
                ASSERT_TRUE(still);
                EXPECT_EQ(still->bitmapData(), AssetGetter::getSkinAsBitmap(assets, Roll::ASSET_NAMES[std::size_t(id - 1)])->bitmapData());
            }
        }
    }

    // The winning line shows 1.25 s after the stop, for a second, its symbols blinking.
    advanceTo(stoppedAt + 1.25 + 0.3);
    ASSERT_EQ(heard[SlotEvent::SHOW_WIN_LINE].size(), 1u);
    EXPECT_NEAR(heard[SlotEvent::SHOW_WIN_LINE][0] - stoppedAt, 1.25, 0.04);
    auto lines = vt::findView<WinLines>(stage);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->lines()[0]->visible()) << "the middle line";
    EXPECT_NE(panel->counterText("winCounter"), "0");
    const vp::Image frame = vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight());
    vt::keepForReview(frame, "slot_winning_spin");
    EXPECT_TRUE(vt::matchesGolden(frame, "slot_winning_spin", 3));
    advanceTo(stoppedAt + 1.25 + 1.1);
    EXPECT_FALSE(lines->lines()[0]->visible());

    // The input comes back with the win pending: spin collects it.
    ASSERT_TRUE(pump([&] { return !heard[SpinResultEvent::ALLOW_USER_INPUT].empty(); }));
    EXPECT_EQ(panel->button(ControlPanel::Spin)->baseAs<vp::MovieClip>()->currentFrame(), 2);
    EXPECT_TRUE(panel->button(ControlPanel::DoubleUp)->enabled());
    const std::uint32_t win = panel->winMoneyCounter();
    EXPECT_GT(win, 0u);
    input->keyDown(vp::KeyEvent::SPACE);
    EXPECT_EQ(model->currentUser->credits, creditsBefore - std::uint32_t(bet) + win);
    EXPECT_EQ(panel->userCredits(), model->currentUser->credits) << "the balance comes back to the panel";
    EXPECT_EQ(heard[SlotEvent::SPIN].size(), 1u) << "collect, not a new spin";
    EXPECT_TRUE(panel->button(ControlPanel::Lines)->enabled());

    // Coins bought inside the slot are credited by the shop whose order they name
    // alone; the panel mirrors the new balance and adds nothing itself.
    model->currentUser->credits += 500;
    const std::uint32_t bought = model->currentUser->credits;
    root->context()->injector().get<vp::ModuleBus>()->dispatchEvent(
        SlotEvent(SlotEvent::ACCEPT_PAYMENT_FINISH, vp::Json{{"result", 500}, {"order", 7}}));
    loop.pump();
    EXPECT_EQ(model->currentUser->credits, bought);
    EXPECT_EQ(panel->userCredits(), bought);
}

}  // namespace
}  // namespace velmar

namespace velmar {
namespace {

TEST_F(SlotScreenFlowTest, AShortfallAsksForOffersOncePerVisitThenFitsTheStakeAndSpins) {
    auto panel = openSlot("slotfruit");
    ASSERT_TRUE(panel);
    const auto answeredBefore = static_cast<long>(answered.size());
    ASSERT_EQ(panel->linesCount(), 9u);
    // Both spins lose: an unrigged spin may award a bonus or free spins, whose input comes back much later.
    const devserver::Reels losing{{{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}};
    queueReels(losing);
    queueReels(losing);

    // 5 coins left for 9 lines: no spin until the offer answer, which has none.
    model->currentUser->credits = 5;
    panel->setUserCredits(5);
    input->keyDown(vp::KeyEvent::SPACE);
    EXPECT_TRUE(heard[SlotEvent::SPIN].empty());
    ASSERT_TRUE(pump([&] { return !heard[SlotEvent::SPIN].empty(); }));
    EXPECT_EQ(std::count(answered.begin() + answeredBefore, answered.end(), "getSpecialOffer"), 1);
    EXPECT_EQ(panel->linesCount(), 5u);
    EXPECT_EQ(panel->stake(), 1);
    ASSERT_TRUE(pump([&] { return !heard[SpinResultEvent::ALLOW_USER_INPUT].empty(); }, 20));
    if (!panel->winCollected()) input->keyDown(vp::KeyEvent::SPACE);  // a win pending: collect first

    // The second shortfall of the visit spins at once, with no second question.
    model->currentUser->credits = 2;
    panel->setUserCredits(2);
    input->keyDown(vp::KeyEvent::SPACE);
    ASSERT_EQ(heard[SlotEvent::SPIN].size(), 2u);
    EXPECT_EQ(panel->linesCount(), 1u);
    pump([&] { return heard[SpinResultEvent::ALLOW_USER_INPUT].size() == 2; }, 20);
    EXPECT_EQ(std::count(answered.begin() + answeredBefore, answered.end(), "getSpecialOffer"), 1);
}

}  // namespace
}  // namespace velmar
