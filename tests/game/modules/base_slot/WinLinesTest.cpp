/*
 * Checks the win-line overlay from the bottom up: the colour and piece names of a line, the
 * placing of its segments and dots, then the showing and hiding of whole lines. The drawing tests
 * build a LineItem directly, while the visibility tests go through WinLines and read its lines
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "modules/base_slot/view/LineItem.h"
#include "modules/base_slot/view/Lines.h"
#include "modules/base_slot/view/WinLines.h"
#include "platform/core/Scheduler.h"
#include "platform/movie/ClipLibrary.h"
#include "velmar/BuildSettings.h"

namespace velmar {
namespace {

// The clip library is one shared instance, so each test loads it afresh and empties it afterwards.
// The loop is a fixture member and so outlives the overlays a test body creates.
class WinLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& lib = vp::ClipLibrary::instance();
        lib.clear();
        ASSERT_EQ(lib.loadFile(std::filesystem::path(build::kBuildPackageDir) / "library.vsm"), "");
    }
    void TearDown() override { vp::ClipLibrary::instance().clear(); }
    std::vector<bool> shown(const WinLines& w) {
        std::vector<bool> v;
        for (auto& l : w.lines()) v.push_back(l->visible());
        return v;
    }
    vp::ManualLoop loop;
};

TEST_F(WinLinesTest, ColoursComeInPairsAfterALoneRedFirstLine) {
    const int expected[30] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1};
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(LineItem::colorOfLine(n), expected[n - 1]) << "line " << n;
    EXPECT_EQ(LineItem::pieceClass("doubleCrossUp", LineItem::PURPLE), "mcLineDoubleCrossUp_purple");
    EXPECT_EQ(LineItem::pieceClass("dot", LineItem::YELLOW), "mcLineDotSmall_yellow");
}

TEST_F(WinLinesTest, ALineWithoutItsPiecesInTheLibraryIsBuiltEmpty) {
    vp::ClipLibrary::instance().clear();
    LineItem line(Lines::Pattern{1, 0, 2, 1, 1}, LineItem::colorOfLine(3));
    EXPECT_EQ(line.numChildren(), 9) << "five dots and four segments, each an empty clip";
}

TEST_F(WinLinesTest, ALineIsDrawnFromSegmentsAndDotsOnTheGrid) {
    struct Case {
        int line;
        const char* kinds[4];
    };
    for (const Case& c : {Case{1, {"straight", "straight", "straight", "straight"}},
                          Case{22, {"crossUp", "doubleCrossDown", "doubleCrossUp", "crossDown"}}}) {
        const auto& rows = Lines::line(c.line);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(LineItem::segmentKind(rows[i], rows[i + 1]), c.kinds[i]) << c.line;
    }
    // Line 22 (rows 1 0 2 0 1): segment, dot, segment, dot, ... and the last dot.
    LineItem item(Lines::line(22), LineItem::colorOfLine(22));
    ASSERT_EQ(item.numChildren(), 9);
    EXPECT_EQ(item.color(), LineItem::BLUE);
    // Columns are 174 apart and rows 160, both from 57, and a dot's centre lies 16 inside its
    // corner. Row 1 is therefore centred at 233, and the first segment's lower edge falls at 238.
    const double centreY1 = 57 + 160 + 16;
    auto& up = *item.getChildAt(0);  // crossUp from row 1: its lower edge 5 px below the dot's centre
    EXPECT_DOUBLE_EQ(up.x(), 57 + 16);
    EXPECT_DOUBLE_EQ(up.y() + up.height(), centreY1 + 5);
    auto& firstDot = *item.getChildAt(1);
    EXPECT_DOUBLE_EQ(firstDot.x(), 57);
    EXPECT_DOUBLE_EQ(firstDot.y(), 57 + 160);
    auto& down = *item.getChildAt(2);  // doubleCrossDown from row 0: its top at the dot's centre
    EXPECT_DOUBLE_EQ(down.x(), 57 + 174 + 16);
    EXPECT_DOUBLE_EQ(down.y(), 57 + 16);
    // Even children up to 6 are segments and odd ones dots, so the fifth dot comes last at 8, with
    // x at 753.
    auto& lastDot = *item.getChildAt(8);
    EXPECT_DOUBLE_EQ(lastDot.x(), 57 + 4 * 174);
    EXPECT_DOUBLE_EQ(lastDot.y(), 57 + 160);
}

TEST_F(WinLinesTest, LinesInPlayShowAfterALineChangeAndHideOnSpin) {
    auto w = std::make_shared<WinLines>();
    w->initInstance(9);
    ASSERT_EQ(w->lines().size(), 9u);
    EXPECT_EQ(shown(*w), std::vector<bool>(9, false)) << "built hidden";
    w->setActiveLines(5);
    EXPECT_EQ(shown(*w), (std::vector<bool>{true, true, true, true, true, false, false, false, false}));
    w->setActiveLines(9);
    EXPECT_EQ(shown(*w), std::vector<bool>(9, true));
    w->setActiveLines(40);  // never past what the overlay holds
    EXPECT_EQ(shown(*w), std::vector<bool>(9, true));
    w->hideLines();
    EXPECT_EQ(shown(*w), std::vector<bool>(9, false));
}

TEST_F(WinLinesTest, AWinningLineShowsForOneSecond) {
    auto w = std::make_shared<WinLines>();
    w->initInstance(30);
    w->showWinLine(22);
    EXPECT_TRUE(w->lines()[21]->visible());
    loop.advance(0.99);
    EXPECT_TRUE(w->lines()[21]->visible());
    loop.advance(0.02);
    EXPECT_FALSE(w->lines()[21]->visible());
    w->showWinLine(31);  // not on this slot: nothing shown, nothing scheduled
    w->showWinLine(0);
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u);
}

}  // namespace
}  // namespace velmar
