/*
 * Drives a scroll bar and a scrollable list through simulated pointer and wheel input on a stage,
 * with plain boxes for the skin and the rows. A position runs from 0 to 100. The bar turns it into
 * thumb travel, which is track length minus thumb length, and the list turns it into an upward
 * shift of its content by the same share of the overflow. Bars made by the fixture write their
 * events into one shared list of strings, so a test can compare both their kind and their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/scrollers/AbstractScrollBar.h"
#include "framework/ui/scrollers/AbstractScrollableContainer.h"
#include "framework/ui/scrollers/ScrollBarEvent.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace velmar {
namespace {

std::shared_ptr<vp::Sprite> box(double w, double h, const std::string& name = "") {
    auto s = std::make_shared<vp::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x808080, 1);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A skin with a track and a thumb as the bar expects them.
std::shared_ptr<vp::Sprite> skin(double track, double thumb) {
    auto s = std::make_shared<vp::Sprite>();
    s->addChild(box(16, track, "mcTrack"));
    s->addChild(box(16, thumb, "mcThumb"));
    return s;
}

// Counts the calls to hideButtons, which is how a test sees that the list told its bar there is
// nothing to scroll.
class BarWithButtons : public AbstractScrollBar {
public:
    using AbstractScrollBar::AbstractScrollBar;
    void hideButtons() override { ++buttonsHidden; }
    int buttonsHidden = 0;
};

class ScrollersTest : public ::testing::Test {
protected:
    void SetUp() override { stage->setStageSize(1024, 768); }

    // A size of 0 leaves the track at the length drawn in the skin. The connections go into bag,
    // which keeps the listeners for the whole test.
    std::shared_ptr<BarWithButtons> addBar(double track, double thumb, double size = 0) {
        auto bar = std::make_shared<BarWithButtons>(skin(track, thumb), size);
        bar->move(700, 100);
        stage->addChild(bar);
        for (const char* type : {ScrollBarEvent::CHANGE, ScrollBarEvent::MIN_VALUE, ScrollBarEvent::MAX_VALUE})
            bag += bar->addEventListener(type, [this](vp::Event& e) {
                // The common prefix is cut from the type and the value is rounded, so an arrival
                // at the end reads "MAX_VALUE 100".
                reports.push_back(e.type().substr(std::string("ScrollBarEvent.").size()) + " " +
                                  std::to_string(int(std::lround(static_cast<ScrollBarEvent&>(e).value))));
            });
        return bar;
    }
    // Ten rows 97 high at a pitch of 97 in a list 483 high, with a bar.
    std::shared_ptr<AbstractScrollableContainer> addList(int rows, double rowHeight = 97) {
        auto list = std::make_shared<AbstractScrollableContainer>(651, 483, false, 97);
        list->move(18, 72);
        stage->addChild(list);
        for (int i = 0; i < rows; ++i) list->addItem(box(600, rowHeight));
        list->setScrollBar(addBar(300, 40));
        // Attaching the bar may already report something; a test starts with an empty log.
        reports.clear();
        return list;
    }
    double thumbY(const AbstractScrollBar& bar) const { return bar.skin()->getChildByName("mcThumb")->y(); }
    // The parts are 16 wide, so x = 8 is their middle. localY counts from the part's own top, so a
    // point on the thumb must be taken again once the thumb has moved.
    vp::Point onStage(const AbstractScrollBar& bar, const char* part, double localY) const {
        auto o = bar.skin()->getChildByName(part);
        return o->localToGlobal({8, localY});
    }

    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
    vp::ConnectionBag bag;
    std::vector<std::string> reports;
};

TEST_F(ScrollersTest, PositionIsClampedAndReportsItsEndsOnArrivalOnly) {
    auto bar = addBar(300, 40);
    // 150 is held at 100 and arrives at the end, so MAX_VALUE comes first and CHANGE follows.
    // Setting 100 again is no arrival and gives CHANGE alone. -5 is held at 0 and arrives at the
    // other end.
    bar->setValue(150);
    bar->setValue(100);
    bar->setValue(40);
    bar->setValue(-5);
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    EXPECT_EQ(reports, (std::vector<std::string>{"MAX_VALUE 100", "CHANGE 100", "CHANGE 100", "CHANGE 40",
                                                 "MIN_VALUE 0", "CHANGE 0"}));
    reports.clear();
    bar->setValue(60);
    bar->reset();
    EXPECT_EQ(reports, (std::vector<std::string>{"CHANGE 60", "CHANGE 0"})) << "reset reports no end";
}

TEST_F(ScrollersTest, ThumbFollowsThePositionAndATrackClickMapsTheWholeTrack) {
    auto bar = addBar(300, 40);
    bar->setValue(50);
    // The thumb can travel 300 - 40 = 260, and half of that is 130.
    EXPECT_DOUBLE_EQ(thumbY(*bar), 130);
    // The click is measured against the full 300, not the travel of 260: 75 / 300 gives 25. The
    // thumb then stands at a quarter of its travel, 65.
    const vp::Point p = onStage(*bar, "mcTrack", 75);
    input.pointerDown(p.x, p.y);
    input.pointerUp(p.x, p.y);
    EXPECT_DOUBLE_EQ(bar->value(), 25);
    EXPECT_DOUBLE_EQ(thumbY(*bar), 65);
}

TEST_F(ScrollersTest, ASizeSetsTheTrackLengthAndAPositionSetOffTheStageWaitsForTheMeasurement) {
    auto bar = std::make_shared<BarWithButtons>(skin(300, 40), 200);
    // The bar has no stage yet, but the value must read back at once.
    bar->setValue(50);
    EXPECT_DOUBLE_EQ(bar->value(), 50);
    stage->addChild(bar);
    EXPECT_DOUBLE_EQ(bar->trackSize(), 200);
    bar->setValue(100);
    // The size of 200 replaces the drawn 300, so the travel is 200 - 40 = 160.
    EXPECT_DOUBLE_EQ(thumbY(*bar), 160);
}

TEST_F(ScrollersTest, DraggingToAnEndLetsTheThumbGoUntilItIsPressedAgain) {
    auto bar = addBar(300, 40);
    const vp::Point grab = onStage(*bar, "mcThumb", 20);
    input.pointerMove(grab.x, grab.y);
    input.pointerDown(grab.x, grab.y);
    // Moving 130 of the 260 travel gives 50.
    input.pointerMove(grab.x, grab.y + 130);
    EXPECT_DOUBLE_EQ(bar->value(), 50);
    EXPECT_DOUBLE_EQ(thumbY(*bar), 130);
    // 400 is past the travel, so the thumb is held at 260. Reaching the end also ends the drag,
    // which is why the move back to 100 changes nothing although the button is still down.
    input.pointerMove(grab.x, grab.y + 400);
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    EXPECT_DOUBLE_EQ(thumbY(*bar), 260);
    input.pointerMove(grab.x, grab.y + 100);
    EXPECT_DOUBLE_EQ(bar->value(), 100) << "the drag ended at the bottom";
    input.pointerUp(grab.x, grab.y + 100);

    // The thumb now stands at 260, so the grip point is read again. 130 upwards from there leaves
    // it at 130, which is 50.
    const vp::Point again = onStage(*bar, "mcThumb", 20);
    input.pointerDown(again.x, again.y);
    input.pointerMove(again.x, again.y - 130);
    EXPECT_DOUBLE_EQ(bar->value(), 50);
    input.pointerUp(again.x, again.y - 130);
    input.pointerMove(again.x, again.y - 200);
    EXPECT_DOUBLE_EQ(bar->value(), 50) << "a release ends the drag";
}

TEST_F(ScrollersTest, AThumbAsTallAsItsTrackStaysPut) {
    // Track and thumb are equal, so the travel is 0 and a drag has no distance to divide by. The
    // value must stay 0 without any report, while a value set in code is still kept and reported.
    auto bar = addBar(100, 100);
    const vp::Point grab = onStage(*bar, "mcThumb", 50);
    input.pointerDown(grab.x, grab.y);
    input.pointerMove(grab.x, grab.y + 30);
    input.pointerUp(grab.x, grab.y + 30);
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    bar->setValue(50);
    EXPECT_DOUBLE_EQ(thumbY(*bar), 0);
    EXPECT_TRUE(reports == (std::vector<std::string>{"CHANGE 50"}));
}

TEST_F(ScrollersTest, ABarMovesAFixedPitchListByItsOverflow) {
    auto list = addList(10);
    EXPECT_DOUBLE_EQ(list->contentHeight(), 970);
    // The overflow, 970 - 483, and not the height of the window. Half of it, 243.5, is the shift
    // expected at position 50.
    EXPECT_DOUBLE_EQ(list->maskedAreaSize(), 487);
    EXPECT_TRUE(list->scrollBarVisible());
    list->scrollBar()->setValue(50);
    EXPECT_DOUBLE_EQ(list->content()->y(), -243.5);
}

TEST_F(ScrollersTest, RowsArePlacedByPitchNotByHeight) {
    // The rows are 100 high but the pitch stays 97, so they overlap by 3.
    auto list = addList(3, 100);
    const auto& rows = list->content()->children();
    EXPECT_DOUBLE_EQ(rows[1]->y(), 97);
    EXPECT_DOUBLE_EQ(rows[2]->y(), 194);
    auto stacked = std::make_shared<AbstractScrollableContainer>(200, 300);
    stacked->addItem(box(100, 30));
    stacked->addItem(box(100, 50));
    stacked->addItem(box(100, 10));
    // Without a pitch the rows stack by height: 30 + 50 = 80.
    EXPECT_DOUBLE_EQ(stacked->content()->getChildAt(2)->y(), 80);
}

TEST_F(ScrollersTest, TheWheelScrollsFourPixelsPerUnitWithinTheOverflowAndMovesTheBar) {
    auto list = addList(10);
    // The point (10, 10) lies outside the list at (18, 72), so the wheel works wherever the
    // pointer is. 3 units times 4 pixels is 12, and 12 / 487 of the range is about 2.46 on the
    // bar.
    input.wheel(10, 10, -3);
    EXPECT_DOUBLE_EQ(list->content()->y(), -12);
    EXPECT_NEAR(list->scrollBar()->value(), 1200.0 / 487, 1e-9);
    input.wheel(10, 10, 3);
    // The first turn back already reached 0; this one would push the content 12 below the top and
    // is held.
    input.wheel(10, 10, 3);
    EXPECT_DOUBLE_EQ(list->content()->y(), 0);
    // 60 turns of 12 pixels ask for 720, more than the overflow of 487.
    for (int i = 0; i < 60; ++i) input.wheel(10, 10, -3);
    EXPECT_DOUBLE_EQ(list->content()->y(), -487);
    EXPECT_DOUBLE_EQ(list->scrollBar()->value(), 100);
}

TEST_F(ScrollersTest, AListNoTallerThanItsWindowHidesItsBarAndDoesNotScroll) {
    // Three rows are 291 high, less than the window of 483. Zero rows cover the empty list.
    for (int rows : {3, 0}) {
        auto list = addList(rows);
        list->update();
        auto bar = std::static_pointer_cast<BarWithButtons>(list->scrollBar());
        EXPECT_FALSE(list->scrollBarVisible()) << rows;
        EXPECT_GE(bar->buttonsHidden, 1) << rows;
        input.wheel(10, 10, -3);
        EXPECT_DOUBLE_EQ(list->content()->y(), 0) << rows;
        stage->removeChildren();
    }
    // Content exactly as tall as the window: nothing to divide by.
    auto list = std::make_shared<AbstractScrollableContainer>(651, 485, false, 97);
    stage->addChild(list);
    for (int i = 0; i < 5; ++i) list->addItem(box(600, 97));
    list->setScrollBar(addBar(300, 40));
    EXPECT_FALSE(list->scrollBarVisible());
    // 5 rows of 97 are 485, so the overflow is 0. The hidden bar can still be set, but the content
    // has nowhere to go.
    list->scrollBar()->setValue(70);
    EXPECT_DOUBLE_EQ(list->content()->y(), 0);
}

TEST_F(ScrollersTest, RemovingARowLeavesAGapThatInsertingCloses) {
    auto list = addList(4);
    auto second = list->content()->getChildAt(1);
    list->removeItem(second);
    // Removal does not lay the rows out again, so the third row keeps its 194. Inserting does, and
    // all four return to multiples of 97.
    EXPECT_DOUBLE_EQ(list->content()->getChildAt(1)->y(), 194);
    list->addItemAt(box(600, 97), 0);
    const auto& rows = list->content()->children();
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(rows[i]->y(), 97.0 * i);
}

TEST_F(ScrollersTest, ClearEmptiesAScrolledListAndPutsBarAndContentBackAtTheTop) {
    auto list = addList(10);
    list->scrollBar()->setValue(80);
    list->clear();
    EXPECT_EQ(list->content()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(list->content()->y(), 0);
    EXPECT_DOUBLE_EQ(list->scrollBar()->value(), 0);
}

TEST_F(ScrollersTest, AListOffTheStageHearsNeitherTheWheelNorItsBar) {
    auto list = addList(10);
    auto bar = list->scrollBar();
    stage->removeChild(list);
    EXPECT_FALSE(list->content()) << "its rows go with it";
    input.wheel(10, 10, -3);
    // The bar was added to the stage on its own and still takes a value; the list must no longer
    // follow it.
    bar->setValue(50);
    EXPECT_DOUBLE_EQ(list->contentPosition(), 0);
}

}  // namespace
}  // namespace velmar
