/*
 * Exercises the frame that list dialogs are built on: background, title, close button, scrolled
 * list and scroll bar. A new frame is bare; initContainer gives it a title, a list window and a
 * bar, and rows added afterwards count once the container's update() has run. The fixture opens
 * dialogs through show(), which counts their "close" events, and fill() supplies plain coloured
 * rows in place of real items. Several tests click again after closing, since a dialog must report
 * its close just once.
 */
#include <memory>
#include <string>

#include "PopupTestSupport.h"
#include "view/slots/popups/elements/BasicPopup.h"
#include "view/slots/popups/elements/SimplifiedBasicPopup.h"

namespace velmar::test {
namespace {

// The rectangle starts at 0, 0, so the sprite's bounds are exactly w by h and the list's height
// can be worked out from the rows.
std::shared_ptr<vp::Sprite> row(double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<vp::Sprite>();
    s->graphics().beginFill(colour, 1);
    s->graphics().drawRoundRect(0, 0, w, h, 18, 18);
    s->graphics().endFill();
    return s;
}

class DialogFramesTest : public PopupStageTest {
protected:
    // BasicPopup is the default, so a plain show() works; show<SimplifiedBasicPopup>() opens the
    // variant through the same counting.
    template <class P = BasicPopup>
    std::shared_ptr<P> show() {
        auto p = std::make_shared<P>();
        bag += p->addEventListener("close", [this](vp::Event&) { ++closes; });
        PopupManager::showPopup(p);
        return p;
    }
    // Gives null when the frame has no such child, which the simplified frame's test relies on.
    static vp::DisplayObjectPtr part(const BasicPopup& p, const std::string& path) {
        return p.frame()->getChildByPath(path);
    }
    // The cast and the call are unchecked: the path must lead to an existing movie clip.
    static int frameOf(const BasicPopup& p, const std::string& path) {
        return std::static_pointer_cast<vp::MovieClip>(part(p, path))->currentFrame();
    }
    // Rows `height` - 4 high, so that the frame shows the pitch between them.
    void fill(BasicPopup& p, int rows, double height = 97) {
        for (int i = 0; i < rows; ++i) p.container()->addItem(row(640, height - 4, i % 2 ? 0x5a2a8a : 0x3a1a6a));
        // Runs once after the whole batch, because this is the step that lets the bar follow the
        // new content.
        p.container()->update();
    }

    vp::ConnectionBag bag;
    // Shared by all dialogs of one test, so a test that opens several in a loop has to set it back
    // to zero.
    int closes = 0;
};

TEST_F(DialogFramesTest, AFrameBeforeItsListShowsTheBareBackgroundAndStillCloses) {
    auto p = show();
    EXPECT_FALSE(part(*p, "popupName")->visible());
    EXPECT_EQ(frameOf(*p, "mcPopupBG"), 1);
    EXPECT_FALSE(p->container());
    click(p->_closeBtn->base());
    EXPECT_EQ(closes, 1) << "a dialog whose data never comes can be left";
    click(p->_closeBtn->base());
    EXPECT_EQ(closes, 1);
}

TEST_F(DialogFramesTest, EveryTitleButTheOfferOnesClosesOnceOnItsCloseButton) {
    for (unsigned title : {BasicPopup::LEADERBOARD, BasicPopup::ACHIEVMENTS, BasicPopup::SEND_GIFTS,
                           BasicPopup::FREE_COINS_OFFER}) {
        closes = 0;
        auto p = show();
        // The title constant doubles as the frame number of the popupName clip, which is also made
        // visible here.
        p->initContainer(651, 483, 97, title, 18, 72);
        EXPECT_TRUE(part(*p, "popupName")->visible());
        EXPECT_EQ(frameOf(*p, "popupName"), int(title));
        // Two clicks and a direct call all try to close the same dialog; the later ones must fall
        // through without another event.
        click(p->_closeBtn->base());
        click(p->_closeBtn->base());
        p->closeMyPopup();
        EXPECT_EQ(closes, 1) << title;
        EXPECT_FALSE(p->container()->parent()) << "closing takes the list away";
        loop.advance(0.5);
        EXPECT_FALSE(p->parent());
    }
}

TEST_F(DialogFramesTest, TheFrameIsFittedByItsBackgroundWhateverTheListHolds) {
    stage->setStageSize(800, 600);
    auto p = show();
    p->initContainer(651, 483, 97, BasicPopup::LEADERBOARD, 18, 72);
    // Ten rows reach well past the window of 483, so if the list counted towards the size, the fit
    // would come out too small.
    fill(*p, 10);
    const vp::Point size = p->fitSize();
    const vp::Rect bg = part(*p, "mcPopupBG")->getBounds(p.get());
    EXPECT_DOUBLE_EQ(size.x, bg.width);
    EXPECT_DOUBLE_EQ(size.y, bg.height);
    PopupManager::resizePopup(*p, 800, 600);
    // The smaller ratio wins, so that both sides fit into 800x600.
    EXPECT_NEAR(p->scaleX(), std::min(800 / size.x, 600 / size.y), 1e-9);
}

TEST_F(DialogFramesTest, PageButtonsMoveTheListByOneWindowAndStopAtTheEnds) {
    auto p = show();
    p->initContainer(651, 483, 97, BasicPopup::LEADERBOARD, 18, 72);
    // 970 of content in a window of 483 leaves 487 to scroll, the limit the checks below run into.
    fill(*p, 10, 101);  // rows 97 high: content 970
    auto bar = p->scrollBar();
    ASSERT_TRUE(bar && bar->visible());
    EXPECT_DOUBLE_EQ(bar->x(), 667);
    EXPECT_DOUBLE_EQ(bar->y(), 125);
    click(bar->scrollDownBtn()->base());
    // The bar's value is a percentage of that travel: one page of 483 out of 487 is about 99.18.
    EXPECT_NEAR(bar->value(), 483.0 * 100 / 487, 1e-9);
    EXPECT_NEAR(p->container()->content()->y(), -483, 1e-9);
    // Only 4 are left, so the second page is cut short at 100 percent instead of moving another
    // 483.
    click(bar->scrollDownBtn()->base());
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    EXPECT_DOUBLE_EQ(p->container()->content()->y(), -487);
    // The way back mirrors this: the first click leaves the list at -4, the second stops at 0.
    click(bar->scrollUpBtn()->base());
    click(bar->scrollUpBtn()->base());
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    EXPECT_DOUBLE_EQ(p->container()->content()->y(), 0);
}

TEST_F(DialogFramesTest, AnEmptyListHidesTheBarAndBothPageButtons) {
    auto p = show();
    p->initContainer(651, 483, 97, BasicPopup::LOGIN, 18, 72);
    // Even without rows the update is needed, since it decides whether the bar is shown.
    p->container()->update();
    EXPECT_FALSE(p->scrollBar()->visible());
    EXPECT_FALSE(p->scrollBar()->scrollUpBtn()->base()->visible());
    EXPECT_FALSE(p->scrollBar()->scrollDownBtn()->base()->visible());

    // Rows that arrive later bring the bar and its buttons back.
    fill(*p, 6);
    EXPECT_TRUE(p->scrollBar()->visible());
    EXPECT_TRUE(p->scrollBar()->scrollDownBtn()->base()->visible());
}

TEST_F(DialogFramesTest, TheAlternativeBackgroundSizesTheBarToTheList) {
    auto p = show();
    // The last argument picks the background frame.
    p->initContainer(650, 421, 98, BasicPopup::SEND_GIFTS, 18, 74, 2);
    EXPECT_EQ(frameOf(*p, "mcPopupBG"), 2);
    auto down = p->scrollBar()->scrollDownBtn()->base();
    const double h = down->height();
    // The bar ends at 411, ten less than the window's 421, and the track is what the two buttons
    // leave over: buttons 40 high would leave 331.
    EXPECT_DOUBLE_EQ(down->y() + h, 411);
    EXPECT_DOUBLE_EQ(p->scrollBar()->trackSize(), 411 - 2 * h);
}

TEST_F(DialogFramesTest, TheSimplifiedFrameHasNoBarAndClosesAtOnce) {
    auto p = show<SimplifiedBasicPopup>();
    p->setPopupNameFrame(BasicPopup::BUY_COINS);
    EXPECT_EQ(frameOf(*p, "mcPopupBG"), 2);
    EXPECT_FALSE(part(*p, "mcScrollWithButtons"));
    EXPECT_FALSE(p->container());
    click(p->_closeBtn->base());
    click(p->_closeBtn->base());
    EXPECT_EQ(closes, 1);
}

TEST_F(DialogFramesTest, AListDialogLooksLikeTheGame) {
    auto p = show();
    p->initContainer(651, 483, 97, BasicPopup::LEADERBOARD, 18, 72);
    // Eight rows overflow the window, which brings the scroll bar into the picture.
    fill(*p, 8);
    loop.advance(0.5);
    expectGolden("dialog_frame_list");
}

}  // namespace
}  // namespace velmar::test
