#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/DirtyRegion.h"

using namespace vp;

TEST(DirtyRegion, KeepsAShortListWhoseUnionCoversEverythingAdded) {
    DirtyRegion r;
    r.add({10, 10, 20, 20});
    r.add({12, 12, 5, 5});   // inside: dropped
    r.add({0, 0, 0, 9});     // empty: dropped
    r.add({100, 100, 10, 10});
    EXPECT_EQ(r.rects().size(), 2u);
    r.add({0, 0, 200, 200});  // contains both: replaces them
    ASSERT_EQ(r.rects().size(), 1u);
    EXPECT_EQ(r.area(), 200 * 200);

    // Overlapping neighbours join when their box wastes no more than they share.
    DirtyRegion stars;
    for (int i = 0; i < 5; ++i) stars.add({173 + 22 * i, 322, 32, 30});
    ASSERT_EQ(stars.rects().size(), 1u);
    EXPECT_EQ(stars.rects()[0], (PixelRect{173, 322, 120, 30}));
    // An L-shaped overlap stays two rectangles; the union is counted once.
    DirtyRegion ell;
    ell.add({0, 0, 100, 10});
    ell.add({0, 0, 10, 100});
    EXPECT_EQ(ell.rects().size(), 2u);
    EXPECT_EQ(ell.area(), 100 * 10 + 10 * 90);

    // Past the cap a rectangle joins the one it grows least; nothing is lost.
    DirtyRegion many;
    for (int i = 0; i < 40; ++i) many.add({i * 50, (i % 3) * 50, 10, 10});
    EXPECT_LE(many.rects().size(), DirtyRegion::kMaxRects);
    for (int i = 0; i < 40; ++i) {
        const PixelRect want{i * 50, (i % 3) * 50, 10, 10};
        bool covered = false;
        for (const auto& e : many.rects()) covered = covered || e.contains(want);
        EXPECT_TRUE(covered) << i;
    }
}

TEST(DirtyRegion, PixelsCoveringARectangleRoundOutward) {
    EXPECT_EQ(PixelRect::covering({10.5, 20.25, 30, 0.5}), (PixelRect{10, 20, 31, 1}));
    EXPECT_EQ(PixelRect::covering({-3.5, -1, 2, 1}), (PixelRect{-4, -1, 3, 1}));
    EXPECT_TRUE(PixelRect::covering({0, 0, 0, 5}).empty());
    EXPECT_TRUE(PixelRect::covering({std::nan(""), 0, 5, 5}).empty());
    EXPECT_TRUE(PixelRect::covering({0, 0, INFINITY, 5}).empty());
}
