/*
 * Drives an incremental renderer through many kinds of scene change and holds its picture against
 * a full redraw of the same stage. Scene owns the stage, the renderer and one frame image that
 * lives on from render to render, so a region wrongly left alone shows up as stale pixels. A test
 * builds objects, renders until nothing is pending, makes a change, renders again and then reads
 * the returned rectangles, the statistics or the pixels. Draw counts and cache statistics show
 * whether content was drawn anew or taken from a kept picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"

using namespace vp;

namespace {

constexpr int kW = 240, kH = 160;

// A shape that counts how often its content is drawn.
class CountingShape : public Shape {
public:
    // Mutable because renderContent is const. A full redraw made for comparison draws the content
    // too and so raises the count; tests read the count before they call matchesFullRedraw.
    mutable int draws = 0;
    void renderContent(RenderContext& rc) const override {
        ++draws;
        Shape::renderContent(rc);
    }
};

// The gradient runs across the diagonal from white to rgb, and the rounded corners leave some
// pixels uncovered. The drawing starts at its own origin and is placed by setPosition, so moving
// it leaves its content as it was.
std::shared_ptr<CountingShape> gradientBox(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<CountingShape>();
    s->graphics().beginLinearGradientFill({{0, 0xFFFFFF, 1}, {1, rgb, 1}}, 0, 0, w, h);
    s->graphics().drawRoundRect(0, 0, w, h, 8);
    s->setPosition(x, y);
    return s;
}

ShapePtr box(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

// Each test, or each case of a table, makes its own Scene, so no cached picture or pending change
// carries over. Members are built in the order declared: the loop exists before the stage and
// outlives it.
struct Scene {
    ManualLoop loop;
    StagePtr stage = std::make_shared<Stage>();
    FrameRenderer renderer;
    Image frame;

    // The default value lets the budget follow the window's size; any other number is a fixed
    // limit in bytes.
    explicit Scene(std::size_t budget = FrameRenderer::kFrameBudget) : renderer(budget) {
        stage->setStageSize(kW, kH);
    }
    // Returns the rectangles redrawn in this frame. An empty list means that the frame kept its
    // old pixels.
    const std::vector<PixelRect>& render() { return renderer.render(*stage, frame); }

    // The incremental frame equals a full redraw of the same stage, pixel for pixel.
    ::testing::AssertionResult matchesFullRedraw(int tolerance = 0) const {
        // The comparison image is kW by kH and the frame is read by the same index, so call this
        // only while the stage has its initial size.
        Image full(kW, kH, false);
        Renderer::renderFrame(full, *stage, stage->stageToWindow(), 0xFF000000u);
        int worst = 0, bad = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < full.pixels.size(); ++i) {
            const std::uint32_t a = frame.pixels[i], b = full.pixels[i];
            int d = 0;
            // Takes the largest difference among the four 8-bit channels. The casts to int matter:
            // unsigned subtraction would wrap when b is larger. For 0xFF102030 against 0xFF122030
            // the result is 2.
            for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)));
            // The counter steps only for a pixel beyond the tolerance, so first keeps the index of
            // the earliest one. Index 5000 is reported as (200, 20), as 5000 = 20 * 240 + 200.
            if (d > tolerance && bad++ == 0) first = i;
            worst = std::max(worst, d);
        }
        if (bad == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << bad << " pixels differ, by up to " << worst << ", the first at ("
                                             << first % kW << ", " << first / kW << ")";
    }
};

// Puts rectangles in a fixed order, so that a comparison does not depend on the order in which the
// renderer lists them. The list is taken by value and the renderer's own stays as it is.
std::vector<PixelRect> sorted(std::vector<PixelRect> v) {
    std::sort(v.begin(), v.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
    });
    return v;
}

// Gives a readable failure message, such as "(10,20 30x20)" for one rectangle; an empty list
// becomes an empty string.
std::string text(const std::vector<PixelRect>& v) {
    std::string s;
    for (const auto& r : v) s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                                 std::to_string(r.h) + ")";
    return s;
}

}  // namespace

TEST(FrameRenderer, AChangeRedrawsExactlyItsOldAndNewArea) {
    struct Case {
        const char* what;
        std::function<void(Sprite& layer, const ShapePtr& box)> change;
        std::vector<PixelRect> expected;
    };
    const PixelRect old{10, 20, 30, 20};
    // Expected areas are whole pixels, rounded outwards: a box from 150.5 to 180.5 touches columns
    // 150 to 180, hence 31 wide. The added drawing reaches 110 by 60 in the box's own space, and
    // that single union is redrawn at (10, 20). A moved parent counts as one area around both
    // children: x from 10 to 120 and y from 10 to 40 give 110 by 30, once at the old place and
    // once 100 lower.
    const std::vector<Case> cases = {
        {"moved", [](Sprite&, const ShapePtr& b) { b->setPosition(150.5, 90); }, {old, {150, 90, 31, 20}}},
        {"hidden", [](Sprite&, const ShapePtr& b) { b->setVisible(false); }, {old}},
        {"faded", [](Sprite&, const ShapePtr& b) { b->setAlpha(0.5); }, {old}},
        {"tinted", [](Sprite&, const ShapePtr& b) { b->setColorTransform({0.5, 1, 1, 1, 0, 0, 40, 0}); }, {old}},
        {"removed", [](Sprite& l, const ShapePtr& b) { l.removeChild(b); }, {old}},
        {"redrawn", [](Sprite&, const ShapePtr& b) { b->graphics().drawRect(100, 50, 10, 10); }, {{10, 20, 110, 60}}},
        {"added", [](Sprite& l, const ShapePtr&) { l.addChild(box(200, 100, 12, 12, 0x00FF00)); }, {{200, 100, 12, 12}}},
        {"parent moved", [](Sprite& l, const ShapePtr&) { l.setY(100); }, {{10, 10, 110, 30}, {10, 110, 110, 30}}},
        {"set to what it was", [](Sprite&, const ShapePtr& b) { b->setPosition(10, 20), b->setAlpha(1); }, {}},
    };
    for (const auto& c : cases) {
        Scene s;
        auto layer = s.stage->add(std::make_shared<Sprite>());
        auto b = layer->add(box(10, 20, 30, 20, 0xFF0000));
        layer->add(box(100, 10, 20, 20, 0x0000FF));  // a bystander, never redrawn
        s.render();
        // The second render must find nothing to do; otherwise leftovers of the first frame could
        // mix with the rectangles of the change.
        EXPECT_TRUE(s.render().empty()) << c.what;
        c.change(*layer, b);
        EXPECT_EQ(text(sorted(s.render())), text(sorted(c.expected))) << c.what;
        EXPECT_TRUE(s.matchesFullRedraw()) << c.what;
    }
}

TEST(FrameRenderer, AFrameWithNothingChangedDrawsNoPixel) {
    Scene s;
    s.stage->add(gradientBox(0, 0, kW, kH, 0x3050A0));
    auto t = s.stage->add(std::make_shared<TextField>());
    t->setText("1 000 000");
    s.render();
    EXPECT_EQ(s.renderer.stats().lastPixels, std::uint64_t(kW * kH));
    // This count runs on over all frames, so an equal value later proves that no object was drawn
    // in between.
    const auto drawn = s.renderer.stats().objectsDrawn;
    for (int i = 0; i < 3; ++i) {
        s.loop.frames(1);
        EXPECT_TRUE(s.render().empty());
        EXPECT_EQ(s.renderer.stats().lastPixels, 0u);
    }
    EXPECT_EQ(s.renderer.stats().objectsDrawn, drawn);
    // Frames without a change are not counted as drawn, so the three renders above leave this at
    // one.
    EXPECT_EQ(s.renderer.stats().framesDrawn, 1u);
    // A text set again to what it shows (a countdown ticking within its minute) is no change.
    t->setText("1 000 000");
    // Setting a property to its present value must not mark the field as changed either.
    t->setSize(t->size());
    t->setBold(t->bold());
    EXPECT_TRUE(s.render().empty());
    t->setText("999 999");
    EXPECT_FALSE(s.render().empty());
    // A new window size redraws everything.
    s.stage->setStageSize(kW, kH + 10);
    EXPECT_EQ(text(s.render()), text({{0, 0, kW, kH + 10}}));
}

TEST(FrameRenderer, ACachedSubtreeIsRedrawnAfterAnyChangeWithinItAndNeverOtherwise) {
    struct Case {
        const char* what;
        std::function<void(Sprite& panel, CountingShape& child, Bitmap& pic)> change;
    };
    const std::vector<Case> cases = {
        {"child's drawing", [](Sprite&, CountingShape& c, Bitmap&) { c.graphics().drawCircle(10, 10, 5); }},
        {"child moved", [](Sprite&, CountingShape& c, Bitmap&) { c.setX(c.x() + 3); }},
        {"child added", [](Sprite& p, CountingShape&, Bitmap&) { p.addChild(box(5, 5, 5, 5, 0xFFFFFF)); }},
        {"child removed", [](Sprite& p, CountingShape&, Bitmap& b) { p.removeChild(&b); }},
        {"pixels of a bitmap", [](Sprite&, CountingShape&, Bitmap& b) { b.bitmapData()->fillRect({0, 0, 4, 4}, 0xFFFF0000); }},
        {"panel's colour", [](Sprite& p, CountingShape&, Bitmap&) { p.setColorTransform({1, 0.5, 0.5, 1, 0, 0, 0, 0}); }},
        {"panel's scale", [](Sprite& p, CountingShape&, Bitmap&) { p.setScale(0.5); }},
    };
    for (const auto& c : cases) {
        Scene s;
        s.stage->add(box(0, 0, kW, kH, 0x202020));
        auto panel = s.stage->add(std::make_shared<Sprite>());
        panel->setPosition(20, 20);
        auto a = panel->add(gradientBox(0, 0, 120, 80, 0xC03030));
        auto b = panel->add(gradientBox(30, 30, 120, 80, 0x30C030));
        auto pic = panel->add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(16, 16, true, 0xFF8080FF)));
        pic->setPosition(60, 10);
        // Starts partly over the panel, whose left edge is at x = 20, and lets it show through, so
        // the panel has to be composited beneath it.
        auto mover = s.stage->add(box(0, 50, 30, 30, 0xFFFF00, 0.7));
        // Each step moves the mover by 7, and the ten steps of a case take it to x = 70, still
        // over the panel even at half scale. Every step therefore needs the panel's pixels again;
        // without that overlap, steady draw counts would prove nothing about the cache.
        auto step = [&] {
            mover->setX(mover->x() + 7);
            s.render();
        };
        s.render();
        step();  // drawn again the same way: kept as a picture
        const auto builds = s.renderer.stats().cacheBuilds;
        // Taken once the picture exists. The four steps that follow must leave both counts and the
        // number of builds alone.
        const int drawsA = a->draws, drawsB = b->draws;
        for (int i = 0; i < 4; ++i) step();
        EXPECT_EQ(a->draws, drawsA) << c.what;
        EXPECT_EQ(b->draws, drawsB) << c.what;
        EXPECT_EQ(s.renderer.stats().cacheBuilds, builds) << c.what;
        EXPECT_TRUE(s.matchesFullRedraw()) << c.what;

        // The changes touch b, pic or the panel, never a directly. As a shares the panel's picture
        // with them, it has to be drawn again when that picture is outdated.
        c.change(*panel, *b, *pic);
        step();
        EXPECT_GT(a->draws, drawsA) << c.what;
        EXPECT_TRUE(s.matchesFullRedraw()) << c.what;
        // Unchanged again: a new picture, then no more drawing.
        step();
        // Read after the full redraw above, which also drew a, and compared before the next one.
        const int settled = a->draws;
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(a->draws, settled) << c.what;
        EXPECT_TRUE(s.matchesFullRedraw()) << c.what;
    }
}

TEST(FrameRenderer, PartialRedrawOfAMovingObjectOverAGradientMatchesAFullRedraw) {
    Scene s;
    auto bg = s.stage->add(std::make_shared<Shape>());
    // A gradient reveals what a flat colour would hide: a patch drawn from a slightly shifted
    // origin would not fit its surroundings.
    bg->graphics().beginRadialGradientFill({{0, 0xFFE080, 1}, {0.6, 0x802040, 1}, {1, 0x101040, 1}}, 120, 80, 140);
    bg->graphics().drawRect(0, 0, kW, kH);
    auto ball = s.stage->add(std::make_shared<Sprite>());
    ball->graphics().beginFill(0x20C0FF, 0.6);
    ball->graphics().drawCircle(0, 0, 14);
    ball->graphics().lineStyle(2, 0xFFFFFF, 0.8);
    ball->graphics().drawPolygon({-10, -10, 12, -3, -4, 11});
    s.render();
    for (int i = 0; i < 24; ++i) {
        // Fractional steps and a new angle change the antialiased edges in each frame. The last
        // position is about (212.5, 126.8), so the ball stays inside the stage.
        ball->setPosition(20 + i * 8.37, 30 + i * 4.21);
        ball->setRotation(i * 11);
        s.loop.frames(1);
        ASSERT_FALSE(s.render().empty());
        ASSERT_TRUE(s.matchesFullRedraw()) << "frame " << i;
    }
    // Most of the frame is never redrawn.
    EXPECT_LT(s.renderer.stats().lastPixels, std::uint64_t(kW * kH / 4));
}

TEST(FrameRenderer, PartialRedrawOfMasksAndPerspectiveMatchesAFullRedrawWithinRounding) {
    Scene s;
    s.stage->add(gradientBox(0, 0, kW, kH, 0x101060));
    auto ball = s.stage->add(box(0, 0, 20, 20, 0xFFFFFF, 0.5));
    // A card turning in perspective, and a masked strip whose mask moves with another parent.
    auto card = s.stage->add(gradientBox(-20, 0, 40, 50, 0x40FF40));
    card->setPosition(60, 40);
    // The centre of projection is the middle of the card: x = 60, and y = 40 + 50 / 2 = 65.
    card->setPerspective(50, Point{60, 65});
    auto strip = s.stage->add(std::make_shared<Sprite>());
    strip->add(gradientBox(0, 0, 30, 120, 0xFF40FF));
    strip->setPosition(180, 10);
    auto holder = s.stage->add(std::make_shared<Sprite>());
    // The mask belongs to holder, not to strip. Moving holder alone changes which part of strip is
    // seen, so strip's area must be redrawn though nothing in strip itself was touched.
    strip->setMask(holder->add(box(170, 40, 50, 40, 0)));
    s.render();
    for (int i = 0; i < 24; ++i) {
        ball->setPosition(20 + i * 8.37, 30 + i * 4.21);
        card->setRotationY(i * 15);
        // Steps through 0, 6.5, 13, 19.5 and 26, then jumps back to 0, so the mask moves both ways
        // and also lies between pixels.
        holder->setY((i % 5) * 6.5);
        s.loop.frames(1);
        ASSERT_FALSE(s.render().empty());
        // Blending through a clip may round a level or two otherwise than without one.
        ASSERT_TRUE(s.matchesFullRedraw(3)) << "frame " << i;
    }
}

TEST(FrameRenderer, CachedPicturesStayWithinTheirMemoryBudget) {
    // One picture takes 100 * 100 * 4 = 40000 bytes; the budget is 61440, and two pictures would
    // need 80000.
    const std::size_t budget = 60 * 1024;  // room for one 100 x 100 picture
    Scene s(budget);
    std::vector<std::shared_ptr<CountingShape>> panels;
    for (int i = 0; i < 3; ++i) panels.push_back(s.stage->add(gradientBox(i * 70, 20, 100, 100, 0x3030C0 + i * 0x300000)));
    auto mover = s.stage->add(box(0, 0, kW, 10, 0xFFFFFF));
    for (int i = 0; i < 6; ++i) {
        // Each frame uncovers the panels, so each would be kept.
        mover->setY(40 + i * 12);
        s.render();
        EXPECT_LE(s.renderer.stats().cacheBytes, budget);
        EXPECT_TRUE(s.matchesFullRedraw()) << "frame " << i;
    }
    // Guards against passing the limit check simply because nothing was ever cached.
    EXPECT_GT(s.renderer.stats().cacheBuilds, 0u);
}

TEST(FrameRenderer, TheDefaultBudgetFollowsTheWindowAndKeepsTheFullRedrawsPixels) {
    Scene s;
    // A stage full of cached panels, more than the budget of a small window holds.
    std::vector<std::shared_ptr<CountingShape>> panels;
    // The eight panels share their lower right corner and shrink towards it. Together they have
    // 178400 pixels, at four bytes each about 4.6 times the size of the frame.
    for (int i = 0; i < 8; ++i) panels.push_back(s.stage->add(gradientBox(i * 20, i * 10, kW - i * 20, kH - i * 10, 0x3030C0 + i * 0x100000)));
    auto mover = s.stage->add(box(0, 0, kW, 10, 0xFFFFFF));
    s.render();
    // One frame of pictures is 240 * 160 * 4 = 153600 bytes. The renderer first meets the stage in
    // render(), so the budget is read after that call.
    EXPECT_EQ(s.renderer.cacheBudget(), FrameRenderer::kFramesOfPictures * kW * kH * 4);
    for (int i = 0; i < 6; ++i) {
        mover->setY(40 + i * 12);
        s.render();
        EXPECT_LE(s.renderer.stats().cacheBytes, s.renderer.cacheBudget());
        EXPECT_TRUE(s.matchesFullRedraw(3)) << "frame " << i;
    }
    EXPECT_GT(s.renderer.stats().cacheHits, 0u);
    // A window twice as wide gets twice the budget.
    s.stage->setStageSize(2 * kW, kH);
    s.render();
    EXPECT_EQ(s.renderer.cacheBudget(), FrameRenderer::kFramesOfPictures * 2 * kW * kH * 4);
}

// A picture in use stays however long the screen runs; the pictures of a screen
// at rest go, and the next change draws them once more and keeps them again.
TEST(FrameRenderer, PicturesOfAScreenAtRestGoAndTheNextChangeBuildsThemAgain) {
    Scene s;
    auto panel = s.stage->add(gradientBox(20, 20, 100, 100, 0x3030C0));
    auto mover = s.stage->add(box(0, 0, kW, 10, 0xFFFFFF));
    // Three changes over the panel give the renderer time to draw it and keep its picture; built
    // is the count from then on.
    for (int i = 0; i < 3; ++i) mover->setY(40 + i), s.render();
    const int built = panel->draws;
    // Runs longer than an unused picture is kept. The mover's place differs from one frame to the
    // next, even where it wraps from 79 back to 40, so the picture is used in each of them.
    for (std::uint64_t i = 0; i < FrameRenderer::kIdleFramesKept + 60; ++i) {
        mover->setY(40 + double(i % 40));  // over the panel every frame
        s.render();
    }
    EXPECT_EQ(panel->draws, built) << "composited from its picture all along";
    EXPECT_GT(s.renderer.stats().cacheBytes, 0u);

    mover->setY(140);  // off the panel, and then nothing moves
    // Only the first of these renders has a change to draw. The picture's idle time must therefore
    // go on counting through frames that redraw nothing.
    for (std::uint64_t i = 0; i < FrameRenderer::kIdleFramesKept + 30; ++i) s.render();
    EXPECT_EQ(s.renderer.stats().cacheBytes, 0u);

    mover->setY(60);
    s.render();
    EXPECT_EQ(panel->draws, built + 1) << "drawn once more, into a new picture";
    mover->setY(70);
    s.render();
    EXPECT_EQ(panel->draws, built + 1);
    EXPECT_GT(s.renderer.stats().cacheBytes, 0u);
    EXPECT_TRUE(s.matchesFullRedraw());  // (a full redraw of its own: the last draw counted)
}

TEST(FrameRenderer, AChangeUnderAnOpaqueBitmapRedrawsNothingUntilItIsUncovered) {
    struct Case {
        const char* what;
        std::function<void(Sprite& lid, BitmapPtr& cover, Sprite& screen)> setup;  // changes the cover
        // True if the cover hides the change completely, in which case render() must return no
        // rectangle.
        bool hidden;
    };
    // A new buffer for each call, since one case writes into it. The same constructor arguments
    // serve the case with a transparent pixel, so the alpha of the pixels themselves has to decide
    // whether the cover is opaque.
    auto full = [] { return std::make_shared<BitmapData>(kW, kH, true, 0xFF336699); };
    // The change lies at x 60 to 100 and y 50 to 80. A shift by a fraction only softens the
    // cover's outer edge, far from there. At a horizontal scale of 0.3 the cover is 72 wide and
    // leaves most of the change open. The pixel at (70, 60) is a hole right above it. The mask's
    // circle of radius 240 contains the whole stage, yet a masked cover is not counted as opaque.
    // Adding screen to its parent again puts it on top.
    const std::vector<Case> cases = {
        {"opaque, over everything", [](Sprite&, BitmapPtr&, Sprite&) {}, true},
        {"darkened, as a locker is", [](Sprite&, BitmapPtr& c, Sprite&) { c->setColorTransform({0.5, 0.5, 0.5, 1, 0, 0, 0, 0}); }, true},
        {"on a fractional place, still over the change", [](Sprite&, BitmapPtr& c, Sprite&) { c->setPosition(0.5, 0.25); }, true},
        {"nearly opaque", [](Sprite& l, BitmapPtr&, Sprite&) { l.setAlpha(0.99); }, false},
        {"with one transparent pixel",
         [](Sprite&, BitmapPtr& c, Sprite&) { c->bitmapData()->fillRect({70, 60, 1, 1}, 0x00000000); }, false},
        {"over only part of the change", [](Sprite&, BitmapPtr& c, Sprite&) { c->setScaleX(0.3); }, false},
        {"turned", [](Sprite&, BitmapPtr& c, Sprite&) { c->setRotation(1); }, false},
        {"under a mask", [](Sprite& l, BitmapPtr&, Sprite&) {
             auto m = std::make_shared<Shape>();
             m->graphics().beginFill(0, 1);
             m->graphics().drawCircle(kW / 2.0, kH / 2.0, kW);
             l.setMask(l.parent()->add(m));
         }, false},
        {"beneath the change", [](Sprite&, BitmapPtr&, Sprite& screen) { screen.parent()->addChild(screen.sharedFromThis()); },
         false},
    };
    for (const auto& c : cases) {
        Scene s;
        auto screen = s.stage->add(std::make_shared<Sprite>());
        screen->add(gradientBox(0, 0, kW, kH, 0x3050A0));
        auto blinker = screen->add(box(60, 50, 40, 30, 0xFFCC00, 0));
        auto popups = s.stage->add(std::make_shared<Sprite>());
        auto lid = popups->add(std::make_shared<Sprite>());
        auto cover = lid->add(std::make_shared<Bitmap>(full()));
        c.setup(*lid, cover, *screen);
        s.render();
        // After two renders nothing is pending, so what the loop below sees comes from the blinker
        // alone.
        s.render();
        for (int i = 1; i <= 3; ++i) {
            blinker->setAlpha(i / 3.0);
            const bool redrawn = !s.render().empty();
            EXPECT_EQ(redrawn, !c.hidden) << c.what << ", frame " << i;
            // Checked for hidden changes too: skipping the redraw is right only if the full
            // picture looks the same.
            EXPECT_TRUE(s.matchesFullRedraw(2)) << c.what << ", frame " << i;
        }
        // Taken away, the cover shows the change made beneath it.
        popups->removeChild(lid);
        s.render();
        EXPECT_TRUE(s.matchesFullRedraw(2)) << c.what << ", uncovered";
    }
}
