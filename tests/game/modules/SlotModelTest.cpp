#include <gtest/gtest.h>

#include <vector>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "platform/mvc/Buses.h"

using namespace velmar;

TEST(SlotModelTest, StartsFromTheStartValues) {
    SlotModel m;
    EXPECT_EQ(m.currentLinesCount, 0u);
    EXPECT_EQ(m.currentWin, 0);
    EXPECT_EQ(m.freeSpinLeft, 0u);
    EXPECT_EQ(m.freeSpinsTotal, 0u);
    EXPECT_EQ(m.bonusTotalWin, 0u);
    EXPECT_EQ(m.bonusCurrentStep, 1u);
    EXPECT_FALSE(m.spinType);
    EXPECT_FALSE(m.doubleResult());
}

// Picks of 40, 25, 0, then a new game of five winning picks.
TEST(SlotModelTest, DealBonusBooksEachPickAndPassesTheAnswerOn) {
    auto bus = std::make_shared<vp::ContextBus>();
    SlotModel m;
    m.setEventDispatcher(bus);
    std::vector<vp::Json> dealt;
    auto c = bus->addEventListener(SlotEvent::BONUS_DEALT, [&](vp::Event& e) {
        // Booked before it is passed on: the bonus game's end rule reads the new step.
        EXPECT_GE(m.bonusCurrentStep, 1u);
        dealt.push_back(*static_cast<SlotEvent&>(e).eventData.json());
    });
    struct Pick {
        std::uint32_t result, total, step;
    };
    const std::vector<Pick> picks = {{40, 40, 2}, {25, 65, 3}, {0, 65, 1}, {10, 10, 2}, {10, 20, 3},
                                     {10, 30, 4}, {10, 40, 5}, {10, 50, 6}};
    for (const auto& p : picks) {
        vp::Json answer = {{"result", p.result}, {"stepArray", {p.result, 0, 5, 0, 0}}, {"itemIndex", 1}};
        m.dealBonus(answer);
        EXPECT_EQ(m.bonusTotalWin, p.total) << p.result;
        EXPECT_EQ(m.bonusCurrentStep, p.step) << p.result;
        ASSERT_FALSE(dealt.empty());
        EXPECT_EQ(dealt.back(), answer);
    }
    EXPECT_EQ(dealt.size(), picks.size());
}
