// The scratch card's cells, its one-pick-at-a-time rule and its timings, on the
// virtual clock with pointer input.
#include "PopupTestSupport.h"

#include "modules/common/events/SlotEvent.h"
#include "view/slots/popups/elements/ScratchCard.h"
#include "view/slots/popups/elements/ScratchCardItem.h"

namespace velmar::test {
namespace {

// Fixture with one card placed straight on the stage, with no popup manager or mediator. The test
// itself plays the server by calling scratchResult.
class ScratchCardTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        card = std::make_shared<ScratchCard>();
        card->initInstance();
        stage->addChild(card);
        // The event carries the picked cell's id as JSON. Picks are stored in order, so a test can
        // check both which cells were accepted and that refused clicks sent nothing.
        bag.add(card->addEventListener(SlotEvent::SCRATCH_CARD_ITEM_SELECTED, [this](vp::Event& e) {
            picks.push_back(vp::json::toUint(static_cast<SlotEvent&>(e).eventData.json()));
        }));
        bag.add(card->addEventListener("close", [this](vp::Event&) { ++closes; }));
    }
    // The lookup is bounds checked, so a wrong id throws instead of reading past the cells.
    const std::shared_ptr<ScratchCardItem>& cell(unsigned id) { return card->items().at(id); }
    std::string label(unsigned id) { return cell(id)->getChild<vp::TextField>("tfLabel")->text(); }

    std::shared_ptr<ScratchCard> card;
    std::vector<unsigned> picks;
    int closes = 0;
    vp::ConnectionBag bag;
};

TEST_F(ScratchCardTest, NineCoveredCellsRunRowByRow) {
    ASSERT_EQ(card->items().size(), 9u);
    // Columns are 114 apart from x 290 and rows 110 apart from y 23. Cell 5 is row 1, column 2,
    // which gives 290 + 2 * 114 = 518 and 23 + 110 = 133.
    const struct { unsigned id; double x, y; } cases[] = {{0, 290, 23}, {4, 404, 133}, {8, 518, 243}, {5, 518, 133}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(cell(c.id)->x(), c.x);
        EXPECT_EQ(cell(c.id)->y(), c.y);
        EXPECT_EQ(cell(c.id)->currentFrame(), ScratchCardItem::COVERED);
    }
    input.pointerMove(cell(4)->x() + 30 + card->x(), cell(4)->y() + 30);
    EXPECT_EQ(cell(4)->currentFrame(), ScratchCardItem::COVERED_OVER);
    input.pointerMove(5, 5);
    EXPECT_EQ(cell(4)->currentFrame(), ScratchCardItem::COVERED);
}

TEST_F(ScratchCardTest, OnePickAtATimeRevealsTheServersValueAndClosesASecondAfterTheThird) {
    click(cell(0));
    click(cell(1));  // the first pick is still out
    EXPECT_EQ(picks, std::vector<unsigned>{0});
    EXPECT_EQ(card->currentStep(), 1u);

    card->scratchResult(100, 0, false);
    EXPECT_EQ(label(0), "$100");
    EXPECT_GE(cell(0)->currentFrame(), ScratchCardItem::SCRATCH_FROM);
    EXPECT_TRUE(vt::soundStarted(ScratchCardItem::SOUND));
    // 0.25 s after the answer is still inside the 0.3 s pause, so the next click is refused. The
    // further 0.1 s makes 0.35 s, and from then on only the cell's own state can refuse it.
    loop.advance(0.25);
    click(cell(1));  // picks come back 0.3 s after the answer
    EXPECT_EQ(picks.size(), 1u);
    loop.advance(0.1);
    click(cell(0));  // a revealed cell takes no pick
    EXPECT_EQ(picks.size(), 1u);
    loop.advance(0.4);
    EXPECT_EQ(cell(0)->currentFrame(), ScratchCardItem::REVEALED);

    click(cell(4));
    card->scratchResult(250, 4, false);
    loop.advance(0.35);
    click(cell(8));
    EXPECT_EQ(picks, (std::vector<unsigned>{0, 4, 8}));
    // The last argument says whether another card follows. The card only keeps it for
    // hasAnotherCard and still closes in the same way.
    card->scratchResult(50, 8, true);
    EXPECT_TRUE(card->hasAnotherCard());
    // The close is due 1 s after the third answer, so it is checked at 0.95 s and again at 1.05 s.
    // The click in between comes long after the 0.3 s pause, so it is refused because the card is
    // full.
    loop.advance(0.95);
    click(cell(2));  // three picks make a card
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_EQ(closes, 0);
    loop.advance(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(label(4), "$250");
    EXPECT_EQ(label(8), "$50");
    EXPECT_EQ(cell(8)->currentFrame(), ScratchCardItem::REVEALED);
}

TEST_F(ScratchCardTest, AnAnswerForACellOutsideTheCardRevealsNothing) {
    click(cell(3));
    // Ids run from 0 to 8, so 12 matches no cell. The answer still ends the wait: 0.3 s later the
    // same covered cell can be picked again, and the card does not stay stuck.
    card->scratchResult(100, 12, false);
    for (const auto& c : card->items()) EXPECT_FALSE(c->revealed());
    loop.advance(0.3);
    click(cell(3));
    EXPECT_EQ(picks, (std::vector<unsigned>{3, 3}));
}

}  // namespace
}  // namespace velmar::test
