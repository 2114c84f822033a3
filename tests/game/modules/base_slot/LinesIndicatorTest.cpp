#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SlotArt.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/WinLineEntry.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/base_slot/mediators/LinesIndicatorMediator.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"

namespace velmar {
namespace {

// Each item of a bar in bar order as "<number>" with "*" when its mark is on, or
// "-" when the item is hidden.
std::string barState(const LinesIndicatorBar& bar) {
    std::string s;
    for (auto& item : bar.linesArray()) {
        if (!s.empty()) s += ' ';
        if (!item->visible()) {
            s += '-';
            continue;
        }
        s += std::to_string(item->currentFrame());
        auto mark = LinesIndicatorBar::markOf(*item);
        if (mark && mark->visible()) s += '*';
    }
    return s;
}

class LinesIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(art.load()); }
    std::shared_ptr<LinesIndicator> build(std::uint32_t max) {
        auto v = std::make_shared<LinesIndicator>();
        v->initInstance(art.assets->root(), max);
        return v;
    }
    vp::ManualLoop loop;
    test::SlotArt art;
};

TEST_F(LinesIndicatorTest, BarsShowTheNumbersAndMarksOfTheLinesInPlay) {
    struct Case {
        std::uint32_t max, count;
        const char *left, *right;
    };
    const Case cases[] = {
        {9, 9, "1* 2* 3* 4* 5* 6* 7* 8* 9*", "1* 2* 3* 4* 5* 6* 7* 8* 9*"},
        {9, 5, "1* 2* 3* 4* 5* 6 7 8 9", "1* 2* 3* 4* 5* 6 7 8 9"},
        {18, 18, "1* 2* 3* 4* 5* 6* 7* 8* 9*", "10* 11* 12* 13* 14* 15* 16* 17* 18*"},
        {18, 7, "1* 2* 3* 4* 5* 6* 7* 8 9", "10 11 12 13 14 15 16 17 18"},
        {18, 13, "1* 2* 3* 4* 5* 6* 7* 8* 9*", "10* 11* 12* 13* 14 15 16 17 18"},
        {30, 30, "30* - - - - - - - -", "30* - - - - - - - -"},
        {30, 21, "21* - - - - - - - -", "21* - - - - - - - -"},
    };
    for (const Case& c : cases) {
        auto v = build(c.max);
        v->setActiveLines(c.count);
        EXPECT_EQ(barState(*v->leftBar()), c.left) << c.max << " lines, " << c.count << " in play";
        EXPECT_EQ(barState(*v->rightBar()), c.right) << c.max << " lines, " << c.count << " in play";
    }
}

TEST_F(LinesIndicatorTest, TheRightBarOfAnEighteenLineSlotCountsInItsOwnOrder) {
    auto v = build(18);
    const char* order[] = {"line6", "line7", "line2", "line3", "line4", "line5", "line8", "line9", "line1"};
    ASSERT_EQ(v->rightBar()->linesArray().size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(v->rightBar()->linesArray()[k]->name(), order[k]);
        EXPECT_EQ(v->leftBar()->linesArray()[k]->name(), "line" + std::to_string(k + 1));
    }
    // The art places the items so the right bar reads 10 to 18 top to bottom.
    for (int k = 1; k < 9; ++k) EXPECT_LT(v->rightBar()->linesArray()[k - 1]->y(), v->rightBar()->linesArray()[k]->y());
    EXPECT_DOUBLE_EQ(v->rightBar()->x(), LinesIndicator::kRightBarX);
}

TEST_F(LinesIndicatorTest, ARebuiltIndicatorTakesTheClipsOverAndAnUnknownLayoutChangesNothing) {
    auto old = build(9);
    old->setActiveLines(3);
    auto grown = build(30);
    EXPECT_EQ(grown->leftBar()->skin(), old->leftBar()->skin());
    EXPECT_EQ(grown->leftBar()->skin()->parent(), grown->leftBar().get());
    EXPECT_EQ(barState(*grown->leftBar()), "30* - - - - - - - -");
    auto back = build(18);  // the items hidden by the 30-line layout show again
    EXPECT_EQ(barState(*back->rightBar()), "10* 11* 12* 13* 14* 15* 16* 17* 18*");

    back->setActiveLines(12);  // line1 (18) loses its mark; a 30-line layout shows it again
    EXPECT_EQ(barState(*build(30)->rightBar()), "30* - - - - - - - -");

    auto odd = build(25);
    EXPECT_FALSE(odd->leftBar()->initialised());
    const std::string before = barState(*odd->leftBar());
    odd->setActiveLines(2);
    EXPECT_EQ(barState(*odd->leftBar()), before);

    auto none = std::make_shared<LinesIndicator>();
    none->initInstance(nullptr, 9);  // no movie: empty bars, no crash
    none->setActiveLines(4);
    EXPECT_TRUE(none->leftBar()->linesArray().empty());
}

// The indicator in a context mapped as the slot module maps it.
class IndicatorContext : public vp::Context {
public:
    using vp::Context::Context;
    std::shared_ptr<ApplicationModel> model;
    void startup() override {
        injector().mapValue<ApplicationModel>(model);
        mediatorMap().mapView<LinesIndicator, LinesIndicatorMediator>();
        vp::Context::startup();
    }
};

TEST_F(LinesIndicatorTest, FollowsLineChangesButNotTheWinLineShow) {
    auto stage = std::make_shared<vp::Stage>();
    auto root = std::make_shared<vp::Sprite>();
    auto main = vp::makeContext<IndicatorContext>(root);
    main->model = std::make_shared<ApplicationModel>(std::static_pointer_cast<vp::EventDispatcher>(main->injector().get<vp::ContextBus>()));
    main->model->currentSlot = std::make_shared<SlotVO>();
    main->model->currentSlot->maxLinesCount = 18;
    main->model->setSlotAssetsGroup(art.assets->root());
    stage->addChild(root);
    auto indicator = std::make_shared<LinesIndicator>();
    root->addChild(indicator);
    ASSERT_TRUE(indicator->leftBar());
    EXPECT_EQ(barState(*indicator->rightBar()), "10* 11* 12* 13* 14* 15* 16* 17* 18*") << "built with every line in play";

    main->moduleBus().dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(11)));
    EXPECT_EQ(barState(*indicator->rightBar()), "10* 11* 12 13 14 15 16 17 18");
    WinLineEntry entry;
    entry.lineNum = 17;
    main->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SHOW_WIN_LINE, entry.toJson()));
    EXPECT_EQ(barState(*indicator->rightBar()), "10* 11* 12 13 14 15 16 17 18");

    root->removeChild(indicator);
    main->moduleBus().dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(3)));
    EXPECT_EQ(barState(*indicator->leftBar()), "1* 2* 3* 4* 5* 6* 7* 8* 9*") << "no listener after removal";
    main->dispose();
}

}  // namespace
}  // namespace velmar
