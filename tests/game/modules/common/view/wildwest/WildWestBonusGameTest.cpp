/*
 * Plays one round or more of the bonus view by hand: a test moves or taps the pointer, supplies
 * the server's answer itself, advances the manual loop and reads back frames, alphas, texts and
 * child order. A tap comes first, the answer to it second, and only then does advancing the loop
 * bring the win or loss and the reveal. Item faces depend on the installed random generator, so
 * the tests that check them or compare a picture install their own and put the previous one back
 * at the end.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/wildwest/WildWestBonusGame.h"
#include "modules/common/view/wildwest/WildWestBonusItem.h"
#include "platform/core/Random.h"

namespace velmar {
namespace {

// Numbers in [0, 1) given in turn, then 0.5.
struct ScriptedRandom : vp::Random {
    // Consumed from the front. A reset draws for the items in order, so the first number decides
    // item 0's face and the second item 1's.
    std::vector<double> next_;
    double next() override {
        if (next_.empty()) return 0.5;
        const double v = next_.front();
        next_.erase(next_.begin());
        return v;
    }
};

struct WildWestBonusGameTest : test::BonusViewTest<WildWestBonusGame> {
    WildWestBonusGameTest() : BonusViewTest("slotwildwest") {}

    // The cast is unchecked and holds only while the view fills items() with WildWestBonusItem
    // objects. The index counts from 0.
    WildWestBonusItem& item(int i) { return static_cast<WildWestBonusItem&>(*view->items()[i]); }
    int numberFrame(int i) { return item(i).number_mc()->currentFrame(); }
    double money(int i) { return item(i).money_mc()->alpha(); }
    // The item's look: 0 normal, 1 hover, -1 neither.
    int look(int i) {
        // Both clips have to agree: item 2 is normal with number frame 3 and hovered with number
        // frame 13. A half-changed item gives -1 and fails either expectation.
        if (itemFrame(i) == 1 && numberFrame(i) == i + 1) return 0;
        if (itemFrame(i) == 2 && numberFrame(i) == 11 + i) return 1;
        return -1;
    }
};

TEST_F(WildWestBonusGameTest, WrapsTheSkinsOwnItemsOverEverythingButTheWeapon) {
    const auto& skin = view->skin();
    const int n = skin->numChildren();
    EXPECT_EQ(skin->getChildIndex(view->weapon().get()), n - 1);
    for (int i = 0; i < 5; ++i) {
        // With n children the items take n - 6 to n - 2, directly under the weapon at n - 1.
        EXPECT_EQ(skin->getChildIndex(view->items()[i].get()), n - 6 + i);
        EXPECT_EQ(view->items()[i]->x(), 0);
        EXPECT_EQ(item(i)._skin->name(), "mcBonusItem" + std::to_string(i + 1));
        EXPECT_EQ(look(i), 0);
        EXPECT_EQ(money(i), 0);
        EXPECT_GT(skin->getChildIndex(view->items()[i].get()), skin->getChildIndex(panel(5).get()));
    }
}

TEST_F(WildWestBonusGameTest, HoverFollowsTheDrawnShapeAndTheWeaponThePointer) {
    hover(1);
    EXPECT_EQ(look(1), 1);
    const vp::Rect box = item(1)._skin->getBounds(nullptr);
    // The point is still inside the bounding box, so losing the hover here shows that the hit test
    // goes by the drawn pixels or shape and not by the box.
    pointAt({box.x + box.width - 1, box.y + 1});  // a transparent corner of its box
    EXPECT_EQ(look(1), 0);

    pointAt({100, 700});
    EXPECT_EQ(view->weapon()->currentFrame(), 1);
    // The weapon stands 100 beside the pointer: with the pointer at 100 its left edge is at 200,
    // with the pointer at 800 its right edge is at 700, where frame 2 is shown.
    EXPECT_EQ(view->weapon()->x(), 200);
    pointAt({800, 700});
    EXPECT_EQ(view->weapon()->currentFrame(), 2);
    EXPECT_EQ(view->weapon()->x(), 700 - view->weapon()->width());
}

TEST_F(WildWestBonusGameTest, ALosingPickChangesNoItemAndTheRevealOnlyShowsPanels) {
    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    // The tap and the recorded pick count from 0, the answer's last argument and the panels from
    // 1, so tap 2 belongs to panel 3.
    answer(0, {0, 80, 0, 0, 40}, 3);
    loop.advance(1.1);
    EXPECT_TRUE(noPrizeShown(3));
    EXPECT_GT(panel(3)->alpha(), 0);
    // The advances add up: the loss shows by 1.1 s, the header by 1.6 s and the other panels by
    // 2.6 s.
    loop.advance(0.5);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(1);
    EXPECT_EQ(panelText(2), "80");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(money(i), 0);
    EXPECT_EQ(look(0), 0);
    EXPECT_EQ(look(1), 0);
}

TEST_F(WildWestBonusGameTest, AWinShowsOnlyThePickedMoneyAndTheNextRoundResetsWhereThePointerRests) {
    auto random = std::make_shared<ScriptedRandom>();
    auto previous = vp::Random::install(random);
    tap(1);
    answer(90, {30, 90, 0, 60, 0}, 2);
    // One pick is already under way, so this tap must add nothing to picks and the hover after it
    // must not change the item.
    tap(3);
    hover(4);
    EXPECT_EQ(look(4), 0);
    EXPECT_EQ(picks.size(), 1u);
    pointAt({100, 700});
    EXPECT_EQ(view->weapon()->x(), 200);  // the weapon still follows
    loop.advance(0.5);
    EXPECT_EQ(money(1), 1);
    loop.advance(1.6);
    EXPECT_EQ(panelText(4), "60");
    EXPECT_EQ(money(0), 0);
    EXPECT_EQ(money(3), 0);
    EXPECT_EQ(view->headerText(), "YOU WIN 90");

    hover(1);  // resting on the second item as the round starts
    const int faces = item(0).face_mc()->totalFrames();
    // More than two faces keep the first, the last and a middle one apart.
    ASSERT_GT(faces, 2);
    random->next_ = {0, 0.999, 0.5, 0.5, 0.5};
    loop.advance(3);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    EXPECT_EQ(item(0).face_mc()->currentFrame(), 1);
    EXPECT_EQ(item(1).face_mc()->currentFrame(), faces);
    // The pointer has not moved since the reset, so the item must find the hover by itself.
    EXPECT_EQ(look(1), 1);
    EXPECT_EQ(look(0), 0);
    EXPECT_EQ(money(1), 0);
    EXPECT_EQ(panel(2)->alpha(), 0);

    random->next_ = {0.999, 0, 0, 0, 0};
    view->resetAssets();  // the collect's
    EXPECT_EQ(item(0).face_mc()->currentFrame(), faces);
    EXPECT_EQ(item(1).face_mc()->currentFrame(), 1);
    vp::Random::install(previous);
}

TEST_F(WildWestBonusGameTest, ASecondGamePicksThroughItsOwnContainersOnly) {
    tap(0);
    answer(20, {20, 0, 0, 0, 0}, 1);
    loop.advance(1.2);
    close();
    // Lets time run on after the closing, so that anything left over from the first view would act
    // before the skin is looked at.
    loop.advance(10);
    auto skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets->root(), "bonusGame_mc"));
    // The closed view must leave the five clips under their names in the shared skin, because the
    // next view looks them up there.
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(skin->getChild<vp::MovieClip>("mcBonusItem" + std::to_string(n))) << n;

    // Parks the pointer away from the items, otherwise one of them could start in its hover look.
    pointAt({5, 5});
    view = open();
    picks.clear();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(look(i), 0);
        EXPECT_EQ(money(i), 0);
    }
    tap(4);
    tap(4);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{4});
    pointAt({800, 700});
    EXPECT_EQ(view->weapon()->currentFrame(), 2);
}

TEST_F(WildWestBonusGameTest, ItemsAreNumberedFromOneAndAPickDisarmsTheirHoverUntilTheReset) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(item(i)._itemId, static_cast<std::uint32_t>(i + 1));
        EXPECT_TRUE(item(i).clickEnabled()) << i;
    }
    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(item(i).clickEnabled()) << i;
    hover(3);
    EXPECT_EQ(look(3), 0);
    item(3).setClickEnabled(true);  // an armed item takes its hover look again by itself
    // The pointer already rests on item 3, so it has to leave and come back to produce a fresh
    // roll-over.
    hover(4);
    hover(3);
    EXPECT_EQ(look(3), 1);
    EXPECT_EQ(look(4), 0);
    tap(3);
    EXPECT_EQ(picks.size(), 1u);  // the view's pick flag still holds the taps
    pointAt({5, 5});
    view->resetAssets();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(item(i).clickEnabled()) << i;
}

TEST_F(WildWestBonusGameTest, TheFirstPickLooksLikeTheGame) {
    auto previous = vp::Random::install(std::make_shared<vp::SeededRandom>(7));
    // The view was built before the seeded generator was installed, so the faces are drawn again
    // to make the picture the same on each run.
    view->resetAssets();
    tap(3);
    answer(250, {0, 50, 100, 250, 0}, 4);
    pointAt({300, 640});
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_wildwest_first_pick"));
    vp::Random::install(previous);
}

}  // namespace
}  // namespace velmar
