// The Farm slot's bonus game against the stand-in server: its fifth prize is
// collected 6 s after the answer, a second later than the pattern's.
#include "../SlotFlowFixture.h"
#include "framework/managers/PopupManager.h"
#include "modules/common/view/farm/FarmBonusGame.h"

namespace velmar {
namespace {

struct FarmBonusFlowTest : test::SlotFlowTest {
    // The name has to be set before SetUp looks the slot up in the catalogue, so it is done in the
    // constructor, which runs first.
    FarmBonusFlowTest() { slotName = "slotfarm"; }
};

TEST_F(FarmBonusFlowTest, TheFifthPrizeIsCollectedSixSecondsAfterItsAnswer) {
    // One board is queued for each of the five rounds; the first item holds 10 on every board and
    // is the one picked each time, so the total is 5 * 10 = 50.
    server->game().locked([&](auto& g) {
        for (int i = 0; i < 5; ++i) g.slotRig().nextBonusBoards.push_back({10, 20, 30, 40, 50});
    });
    spin(test::bonusReels());
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return module->bonusGame() != nullptr; }, 30));
    auto game = std::dynamic_pointer_cast<FarmBonusGame>(module->bonusGame());
    ASSERT_TRUE(game);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [] { return !PopupManager::locker(); }, 30));
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->picksEnabled(); }, 30));
        tap(*game->pickTarget(0), {75, 100});
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->headerText().empty(); }, 30));
        // Rounds 1 to 4 run on to the next round; the fifth stays where its header went empty, so
        // that the 5.5 s and 0.6 s below straddle the six seconds.
        if (round < 5) loop.advance(5.1);
    }
    loop.advance(5.5);
    EXPECT_EQ(collects, 0);
    EXPECT_EQ(game->headerText(), "YOU WIN 10");
    loop.advance(0.6);
    EXPECT_EQ(collects, 1);
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(slotModel().bonusTotalWin, 50u);
}

}  // namespace
}  // namespace velmar
