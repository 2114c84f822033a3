/*
 * Plays the bonus game on a simulated clock and checks the siren, a child of the skin that fades
 * in after a losing pick. Each test taps an item, supplies the answer itself and advances the
 * loop, so an alpha is read at a known moment. The skin outlives the view, so whatever one game
 * leaves in it could show up in the next.
 */
#include <gtest/gtest.h>

#include "../BonusViewFixture.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/common/view/gangsta/GangstaBonusGame.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct GangstaBonusGameTest : test::BonusViewTest<GangstaBonusGame> {
    GangstaBonusGameTest() : BonusViewTest("slotgangsta") {}
    double sirenAlpha() { return view->skin()->getChildByName("mcSirenaItem")->alpha(); }
};

TEST_F(GangstaBonusGameTest, ALosingPickBringsTheSirenWhichTheNextGameHidesAgain) {
    EXPECT_EQ(sirenAlpha(), 0);
    tap(3);
    // Taps count items from 0 and answers from 1, so item 4 here is the one tapped as 3.
    answer(0, {100, 0, 0, 0, 40}, 4);
    EXPECT_EQ(itemFrame(3), 4);
    loop.advance(0.5);
    EXPECT_EQ(sirenAlpha(), 0);
    loop.advance(0.25);
    EXPECT_GT(sirenAlpha(), 0);
    EXPECT_LT(sirenAlpha(), 1);
    EXPECT_TRUE(vt::soundStarted("bonusLoose"));
    loop.advance(4);
    EXPECT_EQ(sirenAlpha(), 1);
    EXPECT_EQ(itemFrame(0), 3);

    close();
    view = open();
    EXPECT_EQ(sirenAlpha(), 0);
    tap(0);
    answer(80, {80, 0, 0, 0, 0}, 1);
    loop.advance(5);
    EXPECT_EQ(sirenAlpha(), 0);  // a winning pick leaves it hidden
}

TEST_F(GangstaBonusGameTest, ASirenFadingInWhenTheGameGoesStopsWhereItIs) {
    tap(0);
    answer(0, {0, 0, 0, 0, 0}, 1);
    loop.advance(0.7);
    const double left = sirenAlpha();
    close();
    loop.advance(2);
    // The view is gone by now, so the skin is fetched from the assets again.
    auto skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets->root(), "bonusGame_mc"));
    EXPECT_EQ(skin->getChildByName("mcSirenaItem")->alpha(), left);
}

TEST_F(GangstaBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(2);
    answer(0, {150, 0, 0, 60, 0}, 3);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_gangsta_first_pick"));
}

}  // namespace
}  // namespace velmar
