// Every slot's own bonus game, opened by a bonus award from the stand-in game
// server on the device build's own document root: two rounds picked with the
// pointer to the collect, and the slot closed in the middle of a round. (The
// Vampires game's flow, with its payout, has a test of its own.)
#include "SlotFlowFixture.h"
#include "framework/managers/PopupManager.h"
#include "modules/common/view/ThemedBonusGame.h"
#include "modules/common/view/aztec/AztecBonusGame.h"
#include "modules/common/view/callofwin/CallOfWinBonusGame.h"
#include "modules/common/view/dolphin/DolphinBonusGame.h"
#include "modules/common/view/egypt/EgyptBonusGame.h"
#include "modules/common/view/farm/FarmBonusGame.h"
#include "modules/common/view/fruit/FruitBonusGame.h"
#include "modules/common/view/gangsta/GangstaBonusGame.h"
#include "modules/common/view/gladiator/GladiatorBonusGame.h"
#include "modules/common/view/jungle/JungleBonusGame.h"
#include "modules/common/view/miamibar/MiamiBarBonusGame.h"
#include "modules/common/view/newyear/NewYearBonusGame.h"
#include "modules/common/view/orcs/OrcsBonusGame.h"
#include "modules/common/view/pirates/PiratesBonusGame.h"
#include "modules/common/view/wildwest/WildWestBonusGame.h"

namespace velmar {
namespace {

// One row per theme: the slot, a check that its game is the theme's own, and
// the header 5.1 s after a first prize of 150 (the next round's title, or where
// the header moves on by itself, the total it has reached by then).
struct BonusGameRow {
    const char* slot;
    bool (*isTheme)(const vp::DisplayObject&);
    const char* secondRoundHeader = "BONUS ROUND 2";
};

void PrintTo(const BonusGameRow& row, std::ostream* os) { *os << row.slot; }

// Upper bounds of real time for the answers and the award's intro, which the
// sanitizer build on a busy machine needs.
constexpr double kPatience = 30;

template <class View>
bool is(const vp::DisplayObject& view) {
    return dynamic_cast<const View*>(&view) != nullptr;
}

const BonusGameRow kRows[] = {
    {"slotdolphin", is<DolphinBonusGame>},
    {"slotaztecs", is<AztecBonusGame>},
    {"slotgangsta", is<GangstaBonusGame>},
    {"slotfruit", is<FruitBonusGame>},
    {"slotegypt", is<EgyptBonusGame>},
    {"slotmiamibar", is<MiamiBarBonusGame>},
    {"slotfarm", is<FarmBonusGame>},
    {"slotpirates", is<PiratesBonusGame>},
    {"slotwildwest", is<WildWestBonusGame>},
    {"slotcallofwin", is<CallOfWinBonusGame>, "TOTAL WIN: 150"},
    {"slotgladiator", is<GladiatorBonusGame>},
    {"slotnewyear", is<NewYearBonusGame>},
    {"slotorcs", is<OrcsBonusGame>},
    {"slotjungle", is<JungleBonusGame>},
};

struct BonusGamesFlowTest : test::SlotFlowTest, ::testing::WithParamInterface<BonusGameRow> {
    BonusGamesFlowTest() { slotName = GetParam().slot; }
    int answers = 0;

    void SetUp() override {
        SlotFlowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        bag += module->moduleContext()->bus().addEventListener(SlotEvent::BONUS_DEALT, [this](vp::Event&) { ++answers; });
    }

    void queueBoard(std::array<std::uint32_t, 5> board) {
        server->game().locked([&](auto& g) { g.slotRig().nextBonusBoards.push_back(board); });
    }
    // A paid spin that the server answers with the bonus; the slot plays the
    // award's intro and puts the theme's game on its screen.
    std::shared_ptr<ThemedBonusGame> spinIntoTheBonus(std::array<std::uint32_t, 5> board) {
        queueBoard(board);
        spin(test::bonusReels());
        // The award's intro runs 6 s of frames first: a slow (sanitizer) build needs a wide real-time margin.
        EXPECT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return module->bonusGame() != nullptr; }, 60));
        auto game = std::dynamic_pointer_cast<ThemedBonusGame>(module->bonusGame());
        EXPECT_TRUE(game && game->stage());
        EXPECT_TRUE(vt::pumpUntil(loop, data->http(), [] { return !PopupManager::locker(); }, kPatience));
        return game;
    }
    // Waits for picks to open, taps the item and waits for the server's answer.
    void pick(const ThemedBonusGame& game, std::uint32_t index) {
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game.picksEnabled(); }, kPatience));
        const vp::Rect r = game.pickTarget(index)->getBounds(nullptr);
        tap(*stage, {r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_FALSE(game.picksEnabled());
        const int before = answers;
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return answers > before; }, kPatience));
    }
};

TEST_P(BonusGamesFlowTest, TwoRoundsArePickedRevealedAndCollected) {
    auto game = spinIntoTheBonus({150, 0, 40, 0, 10});
    ASSERT_TRUE(game);
    EXPECT_TRUE(GetParam().isTheme(*game));
    EXPECT_TRUE(module->moduleContext()->mediatorMap().hasMediator(*game));

    pick(*game, 0);
    EXPECT_EQ(slotModel().bonusItemSelectedNumber, 0u);
    EXPECT_EQ(slotModel().bonusCurrentStep, 2u);
    loop.advance(2.1);
    EXPECT_EQ(game->headerText(), "YOU WIN 150");
    saveStage("bonus_flow_" + slotName);  // the slot screen after the first pick, for review
    loop.advance(3);
    EXPECT_EQ(game->headerText(), GetParam().secondRoundHeader);
    EXPECT_EQ(game->round(), 2u);

    queueBoard({0, 60, 0, 0, 25});
    pick(*game, 3);
    EXPECT_EQ(slotModel().bonusCurrentStep, 1u);
    loop.advance(1.6);
    EXPECT_EQ(game->headerText(), "GAME OVER");
    EXPECT_EQ(collects, 0);
    loop.advance(3.5);
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(slotModel().bonusTotalWin, 150u);
    EXPECT_FALSE(game->parent());
    EXPECT_FALSE(module->moduleContext()->mediatorMap().hasMediator(*game));
    EXPECT_EQ(countOf("bonus"), 2);
}

TEST_P(BonusGamesFlowTest, ClosingTheSlotMidRoundLeavesNothingOfTheGameRunning) {
    auto game = spinIntoTheBonus({80, 90, 0, 0, 0});
    ASSERT_TRUE(game);
    pick(*game, 1);
    loop.advance(1.2);
    auto skin = game->skin();
    const std::string header = skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text();
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    EXPECT_FALSE(game->stage());
    game.reset();
    loop.advance(12);
    EXPECT_EQ(collects, 0);
    EXPECT_EQ(skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text(), header);
    EXPECT_EQ(countOf("bonus"), 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, BonusGamesFlowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<BonusGameRow>& info) { return std::string(info.param.slot); });

}  // namespace
}  // namespace velmar
