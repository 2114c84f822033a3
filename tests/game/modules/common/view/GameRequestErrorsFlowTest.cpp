// A bonus pick or a double-up step whose request fails in the middle of its game,
// in a Vampires slot opened from the device build's own document root against the
// stand-in game server: the error road closes the slot, and the balance shown is
// the server's again.
#include "SlotFlowFixture.h"
#include "framework/managers/PopupManager.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/view/DoubleGame.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/common/view/vampires/VampiresBonusGame.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {
namespace {

struct Case {
    const char* name;
    const char* fault;
    bool bonus;  // a bonus pick, else a double-up step
};

struct GameRequestErrorsFlowTest : test::SlotFlowTest, ::testing::WithParamInterface<Case> {
    void setFault(const char* fault) {
        server->game().locked([&](auto& g) { return g.faults().setFromText(fault); });
    }
    // The request's game on the screen, up to the moment the player makes the request.
    void playUpTo(const Case& c) {
        readBalance();
        if (c.bonus) {
            server->game().locked([&](auto& g) { g.slotRig().nextBonusBoards.push_back({150, 0, 40, 0, 10}); });
            spin(test::bonusReels());
            ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return module->bonusGame() && !PopupManager::locker(); }, 15));
            setFault(c.fault);
            auto game = std::dynamic_pointer_cast<VampiresBonusGame>(module->bonusGame());
            ASSERT_TRUE(game);
            tap(*game->items()[0], {75, 110});
        } else {
            spin({{{5, 6, 7, 8, 9}, {4, 4, 4, 9, 10}, {10, 11, 5, 6, 7}}});  // three of a kind on line 1
            ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return panel().button(ControlPanel::DoubleUp)->enabled(); }, 15));
            press(ControlPanel::DoubleUp);
            auto game = vt::findView<DoubleGame>(module);
            ASSERT_TRUE(game);
            ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->dealerCardReady(); }, 10));
            setFault(c.fault);
            tap(*game->hand()[1], {0, 120});
        }
        EXPECT_EQ(sent.back().first, c.bonus ? "bonus" : "risk");
    }
};

TEST_P(GameRequestErrorsFlowTest, TheNoConnectionPopupClosesTheSlotAndTheServersBalanceShows) {
    const Case& c = GetParam();
    playUpTo(c);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] {
        auto popup = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
        return popup && popup->popupType == SmallPopup::CONNECTION_PROBLEMS && idle();
    }, 15)) << "the answer goes the error road";
    PopupManager::getLastPopup()->dispatchEvent("close");
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return view->modulesContainer()->numChildren() == 0 && idle(); }, 15));
    // The slot's pending win went with it; the server's data is read again.
    expectBalanceAsServer(0, c.name);
}

INSTANTIATE_TEST_SUITE_P(, GameRequestErrorsFlowTest,
                         ::testing::Values(Case{"refusedPick", "bonus=err:5:refused", true},
                                           Case{"pickRowContradictsItsResult", "bonus=row-contradicts", true},
                                           Case{"refusedRisk", "risk=err:5:refused", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmar
