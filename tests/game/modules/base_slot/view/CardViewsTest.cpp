/*
 * Puts playing-card views on a stage and checks which side they show and when they take clicks.
 * Time moves when a test calls loop.advance, so each expectation reads one chosen instant of a
 * turn. The sides are DoubleCard objects, examined alone in the first two tests and afterwards
 * through a HandCard, which holds the side on view as its child. New card data changes the face
 * while the card lies face down, and flip() exchanges the sides half-way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../common/view/SlotArtFixture.h"
#include "modules/base_slot/view/DoubleCard.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/cards/Card.h"
#include "modules/common/model/vo/CardVO.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace velmar {
namespace {

std::shared_ptr<CardVO> vo(std::uint32_t value, std::uint32_t suit) {
    return std::make_shared<CardVO>(std::make_shared<Card>(value, suit));
}

struct CardViewsTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::MoviePtr assets = test::loadSlotMovie("slotvampires", "assets");
    // The bitmap cache does not belong to the fixture, so without this a test could be handed a
    // bitmap cached by the one before it.
    void SetUp() override { AssetGetter::clearBitmapCache(); }

    std::shared_ptr<HandCard> card(std::shared_ptr<CardVO> data, bool interactive, std::uint32_t item = 2) {
        auto c = std::make_shared<HandCard>(std::move(data), interactive, assets->root(), item);
        c->setPosition(120, 296);
        stage->addChild(c);
        return c;
    }
    // A side can exist while it is off the card, so visibility is judged by its parent being this
    // very card; a null side counts as not shown.
    static bool shows(const HandCard& c, const std::shared_ptr<DoubleCard>& side) { return side && side->parent() == &c; }
};

TEST_F(CardViewsTest, FacesAreDressedBySuitAndValue) {
    struct Row {
        std::uint32_t value, suit;
        const char* text;
        int frame;
        std::uint32_t colour;
    };
    // Suits 1 and 2 are the red ones, and the frame is not simply the suit plus one: suits 0, 1, 2
    // and 3 stop at frames 1, 3, 4 and 2.
    for (const Row& r : {Row{10, 1, "10", 3, 0xE30A17}, Row{13, 3, "K", 2, 0x000000}, Row{1, 0, "A", 1, 0x000000},
                         Row{12, 2, "Q", 4, 0xE30A17}, Row{11, 0, "J", 1, 0x000000}, Row{2, 2, "2", 4, 0xE30A17}}) {
        DoubleCard face(assets->root(), 3);
        face.setCardState(Card(r.value, r.suit));
        ASSERT_TRUE(face.face());
        EXPECT_EQ(face.face()->parent(), &face);
        EXPECT_EQ(face.face()->x(), 3);
        auto name = face.face()->getChild<vp::TextField>("tfCardName");
        EXPECT_EQ(name->text(), r.text);
        EXPECT_EQ(name->textColor(), r.colour);
        EXPECT_EQ(name->letterSpacing(), -5.5);
        EXPECT_EQ(face.face()->getChild<vp::MovieClip>("mcCardValue")->currentFrame(), r.frame);
        // Resetting rewinds the value clip to frame 1; rows of suit 0 are there already, so the
        // other suits are what prove it.
        face.resetAssets();
        EXPECT_EQ(face.face()->getChild<vp::MovieClip>("mcCardValue")->currentFrame(), 1);
    }
}

TEST_F(CardViewsTest, BacksShareOneBitmapOfTheSlot) {
    DoubleCard a(assets->root(), 1), b(assets->root(), 2);
    a.setBackState();
    b.setBackState();
    auto bitmapOf = [](DoubleCard& c) {
        auto holder = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(c.getChildAt(0));
        return std::dynamic_pointer_cast<vp::Bitmap>(holder->getChildAt(0));
    };
    ASSERT_TRUE(bitmapOf(a) && bitmapOf(b));
    EXPECT_EQ(bitmapOf(a)->bitmapData(), bitmapOf(b)->bitmapData());
    EXPECT_GT(a.width(), 100);
}

TEST_F(CardViewsTest, FlipTurnsInTwoHalvesAndEndsFlatWithItsClicksBack) {
    auto c = card(vo(9, 2), true);
    EXPECT_EQ(c->projectionCenter().x, 125);
    EXPECT_EQ(c->projectionCenter().y, 419);
    // Half the width is cut to whole pixels: a back 101 wide would sit at -50, not -50.5.
    EXPECT_EQ(c->back()->x(), -std::trunc(c->back()->width() / 2));
    EXPECT_TRUE(shows(*c, c->back()));
    EXPECT_FALSE(shows(*c, c->face()));
    EXPECT_TRUE(c->mouseEnabled());

    // The readings fall 0.1, 0.4, 0.6 and 1.1 s after this call: the sides change places between
    // the second and the third, and clicks return once the card is flat again.
    c->flip();
    EXPECT_FALSE(c->mouseEnabled());
    loop.advance(0.1);
    EXPECT_GT(c->rotationY(), 0);  // the back ease winds up first
    loop.advance(0.3);
    EXPECT_TRUE(shows(*c, c->back()));
    EXPECT_LT(c->rotationY(), -10);
    loop.advance(0.2);  // past edge-on: the face is up and turning flat
    EXPECT_TRUE(c->isFaceUp());
    EXPECT_FALSE(shows(*c, c->back()));
    EXPECT_TRUE(shows(*c, c->face()));
    EXPECT_GT(c->rotationY(), 0);
    EXPECT_FALSE(c->mouseEnabled());
    loop.advance(0.5);
    EXPECT_FALSE(c->is3D());
    EXPECT_EQ(c->rotationY(), 0);
    EXPECT_EQ(c->x(), 120);
    EXPECT_TRUE(c->mouseEnabled());
    EXPECT_TRUE(c->useHandCursor());

    c->flip(1);  // and back, slowly
    loop.advance(1.05);
    EXPECT_FALSE(c->isFaceUp());
    EXPECT_TRUE(shows(*c, c->back()));
    loop.advance(1);
    EXPECT_FALSE(c->is3D());
}

TEST_F(CardViewsTest, ANonInteractiveCardNeverTakesClicks) {
    auto c = card(vo(5, 0), false, 1);
    vp::InputRouter input(*stage);
    int clicks = 0;
    (void)c->addEventListener(vp::PointerEvent::CLICK, [&](vp::Event&) { ++clicks; });
    input.pointerDown(120, 400);
    input.pointerUp(120, 400);
    // A finished flip turns clicks back on for an interactive card, so the same tap is repeated
    // afterwards to show that this card still ignores it.
    c->flip();
    loop.advance(1.1);
    input.pointerDown(120, 400);
    input.pointerUp(120, 400);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(c->useHandCursor());
}

TEST_F(CardViewsTest, CardDataReplacesTheFaceOnlyWhileFaceDown) {
    auto c = card(nullptr, true, 4);
    EXPECT_FALSE(c->face()->face());  // no data: an empty face side
    c->setCardData(vo(3, 1));
    c->setCardData(vo(13, 3));
    EXPECT_EQ(c->face()->face()->getChild<vp::TextField>("tfCardName")->text(), "K");
    c->flip();
    loop.advance(1.1);
    ASSERT_TRUE(shows(*c, c->face()));
    int faces = 0;
    for (const auto& child : c->children()) faces += std::dynamic_pointer_cast<DoubleCard>(child) ? 1 : 0;
    EXPECT_EQ(faces, 1);
    const auto shown = c->face();
    // Face up, the new data is stored but the face on view stays: cardData() says 7 while the card
    // still reads K.
    c->setCardData(vo(7, 2));
    EXPECT_EQ(c->face(), shown);
    EXPECT_EQ(shown->face()->getChild<vp::TextField>("tfCardName")->text(), "K");
    EXPECT_EQ(c->cardData()->card->value(), 7u);
}

// Null card data is allowed: the turn runs to its end and shows a face side with no children.
TEST_F(CardViewsTest, ACardWithoutDataFlipsToAnEmptyFace) {
    auto c = card(nullptr, false, 5);
    c->flip();
    loop.advance(1.1);
    EXPECT_TRUE(c->isFaceUp());
    EXPECT_TRUE(shows(*c, c->face()));
    EXPECT_EQ(c->face()->numChildren(), 0);
}

}  // namespace
}  // namespace velmar
