/*
 * Exercises SlotModel by itself: its start values, the booking of answered bonus picks, and the
 * cards it gives a double-up result. The two dealing tests connect the model to a local
 * ContextBus, and their listeners have run by the time the call returns, so each announcement can
 * be checked against the model's state at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "platform/mvc/Buses.h"

using namespace velmar;

TEST(SlotModelTest, StartsFromTheStartValues) {
    SlotModel m;
    EXPECT_EQ(m.currentLinesCount, 0u);
    EXPECT_EQ(m.currentWin, 0);
    EXPECT_EQ(m.freeSpinLeft, 0u);
    EXPECT_EQ(m.freeSpinsTotal, 0u);
    EXPECT_EQ(m.bonusTotalWin, 0u);
    // Bonus steps count from one, the same value a pick of 0 returns the step to.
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
    std::vector<std::uint32_t> stepWhenDealt;
    auto c = bus->addEventListener(SlotEvent::BONUS_DEALT, [&](vp::Event& e) {
        // Booked before it is passed on: the bonus game's end rule reads the new step.
        stepWhenDealt.push_back(m.bonusCurrentStep);
        dealt.push_back(*static_cast<SlotEvent&>(e).eventData.json());
    });
    struct Pick {
        std::uint32_t result, total, step;
    };
    // Each row gives the pick, then the total and step expected after it. The 0 ends the game but
    // leaves the 65 standing; the next 10 gives 10, not 75, because a pick booked at step 1 starts
    // a new total.
    const std::vector<Pick> picks = {{40, 40, 2}, {25, 65, 3}, {0, 65, 1}, {10, 10, 2}, {10, 20, 3},
                                     {10, 30, 4}, {10, 40, 5}, {10, 50, 6}};
    for (const auto& p : picks) {
        vp::Json answer = {{"result", p.result}, {"stepArray", {p.result, 0, 5, 0, 0}}, {"itemIndex", 1}};
        m.dealBonus(answer);
        EXPECT_EQ(m.bonusTotalWin, p.total) << p.result;
        EXPECT_EQ(m.bonusCurrentStep, p.step) << p.result;
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(dealt.empty());
        EXPECT_EQ(stepWhenDealt.back(), p.step) << p.result;
        EXPECT_EQ(dealt.back(), answer);
    }
    EXPECT_EQ(dealt.size(), picks.size());
}

namespace {
std::uint32_t rank(std::uint32_t value) { return value == 1 ? 14 : value; }  // the ace counts highest
}  // namespace

// Lost, drawn and won steps against low, middle and high dealer cards.
TEST(SlotModelTest, DealHandDressesTheServersOutcomeInCards) {
    struct Case {
        std::uint32_t dealer;
        std::uint32_t result;  // the risked win is 100
    };
    // 0 is a lost step, 100 a draw, 200 a win. The edges leave little choice: losing to a 3 needs
    // a 2, and beating a 12 needs a 13 or an ace.
    const Case cases[] = {{3, 0}, {7, 0}, {12, 0}, {3, 100}, {12, 100}, {3, 200}, {7, 200}, {12, 200}};
    auto bus = std::make_shared<vp::ContextBus>();
    SlotModel m;
    m.setEventDispatcher(bus);
    int dealt = 0;
    auto c = bus->addEventListener(SlotEvent::HAND_DEALT, [&](vp::Event&) { ++dealt; });
    // Repeats the cases so that a choice of cards that varies between calls is checked more than
    // once.
    for (int round = 0; round < 20; ++round) {
        for (const auto& k : cases) {
            m.doubleCardSelectedNumber = 2;
            m.doubleGameDealerCard = std::make_shared<CardVO>(std::make_shared<Card>(k.dealer, 1));
            auto r = std::make_shared<DoubleGameResultVO>();
            r->result = k.result;
            r->isDraw = k.result == 100;
            m.dealHand(r);
            EXPECT_EQ(m.doubleResult(), r);
            EXPECT_EQ(r->userCardSelectedIndex, 2u);
            // Compares pointers: the result must share the model's dealer card object, not hold an
            // equal copy.
            EXPECT_EQ(r->dealerCard, m.doubleGameDealerCard);
            ASSERT_TRUE(r->selectedCard->card);
            const Card picked = *r->selectedCard->card;
            // Ranking the ace as 14 makes it fail as a losing card; the dealer's value needs no
            // ranking because no case deals an ace.
            if (k.result == 0) EXPECT_LT(rank(picked.value()), k.dealer) << k.dealer;
            else if (r->isDraw) {
                EXPECT_EQ(picked.value(), k.dealer);
                // The dealer's card has suit 1, so a draw in that suit would show the same card
                // twice.
                EXPECT_NE(picked.suit(), 1u);
            } else EXPECT_GT(rank(picked.value()), k.dealer);
            ASSERT_EQ(r->hand.size(), 3u);
            bool oneBeats = false;
            for (auto& h : r->hand) {
                ASSERT_TRUE(h->card);
                // An ace is not counted here, so against a 12 only a 13 will do.
                oneBeats = oneBeats || (h->card->value() != 1 && h->card->value() > k.dealer);
            }
            // After a lost or drawn step one of the others always beats the dealer (a king over a queen).
            if (k.result <= 100) {
                EXPECT_TRUE(oneBeats) << k.dealer << " " << k.result;
            }
        }
    }
    // Exactly one HAND_DEALT per dealHand call, 160 in all.
    EXPECT_EQ(dealt, 20 * 8);
}
