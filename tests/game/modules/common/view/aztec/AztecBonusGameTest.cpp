/*
 * Checks the Aztec bonus view by driving it with taps and made-up answers, then reading back
 * frames, panel texts and positions. Picks are recorded by zero-based index while the answer names
 * the item counting from one, so a tap on items()[3] is answered with 4. The tests move time on
 * themselves with loop.advance, so a timed step can be looked at just after it is due.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../BonusViewFixture.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/common/view/aztec/AztecBonusGame.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct AztecBonusGameTest : test::BonusViewTest<AztecBonusGame> {
    AztecBonusGameTest() : BonusViewTest("slotaztecs") {}
};

TEST_F(AztecBonusGameTest, TheSecondIdolFromTheLeftIsItemFourAndItsPanelStandsThere) {
    // Left to right the idols are items 1, 4, 2, 5, 3.
    std::vector<std::pair<double, std::uint32_t>> byX;
    for (std::uint32_t i = 0; i < 5; ++i) byX.push_back({view->items()[i]->x(), i + 1});
    std::sort(byX.begin(), byX.end());
    EXPECT_EQ((std::vector<std::uint32_t>{byX[0].second, byX[1].second, byX[2].second, byX[3].second, byX[4].second}),
              (std::vector<std::uint32_t>{1, 4, 2, 5, 3}));

    const auto& second = view->items()[3];
    const vp::Rect idol = second->getBounds(nullptr);
    tapAt({idol.x + idol.width / 2, idol.y + 40});  // its upper part, clear of the idols beneath it
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});

    answer(75, {0, 0, 30, 75, 0}, 4);
    EXPECT_EQ(second->_skin->currentFrame(), 5);
    // The extra thirtieth of a second is a small margin, so the skin is past its 0.7 s of play
    // when it is asked whether it has stopped.
    loop.advance(0.7 + 1.0 / 30);
    EXPECT_FALSE(second->_skin->isPlaying());
    loop.advance(0.3);
    EXPECT_EQ(panelText(4), "75");
    const vp::Rect p = panel(4)->getBounds(nullptr);
    // The panel's centre must fall between the idol's left and right edges, which ties panel 4 to
    // the second idol from the left.
    EXPECT_GT(p.x + p.width / 2, idol.x);
    EXPECT_LT(p.x + p.width / 2, idol.x + idol.width);
    // The higher idols are drawn over the lower ones.
    const auto& skin = view->skin();
    for (int high : {3, 4})
        for (int low : {0, 1, 2}) EXPECT_GT(skin->getChildIndex(view->items()[high].get()), skin->getChildIndex(view->items()[low].get()));
}

TEST_F(AztecBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(0);
    answer(300, {300, 0, 120, 60, 0}, 1);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_aztec_first_pick"));
}

}  // namespace
}  // namespace velmar
