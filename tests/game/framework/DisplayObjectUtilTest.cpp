/*
 * Tests the picture and transform helpers on small objects whose results can be worked out by
 * hand: resizing and cropping to a new bitmap, flipping, scaling about a point, measuring the
 * drawn pixels and switching full screen. Most pictures come from one helper that leaves a single
 * transparent corner pixel, which shows whether transparency was replaced by white. The helpers
 * that copy are checked for leaving their source alone, and those given null for throwing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/utils/DisplayObjectUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/Sprite.h"

using namespace velmar;

namespace {
// A w x h picture: opaque blue, with its top-left pixel transparent.
std::shared_ptr<vp::Bitmap> picture(int w, int h) {
    // Filled with opaque blue first; the fill after it then overwrites one pixel with transparency
    // instead of blending over it.
    auto data = std::make_shared<vp::BitmapData>(w, h, true, 0xFF0000FFu);
    data->fillRect({0, 0, 1, 1}, 0x00000000u);
    return std::make_shared<vp::Bitmap>(data);
}
}  // namespace

TEST(DisplayObjectUtil, ResizeHalvesThenScalesToTheSize) {
    auto r = DisplayObjectUtil::resizeDisplayObject(picture(1000, 600), "width", 85);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bitmapData()->width(), 85);
    // The other side follows the proportions: 600 x 85 / 1000 = 51.
    EXPECT_EQ(r->bitmapData()->height(), 51);
    EXPECT_TRUE(r->smoothing());
    // The source is 100 x 50, so the height is half of the asked width. The cases cover an
    // unchanged size, enlarging by 2 and 3, and reducing.
    const std::pair<double, std::pair<int, int>> cases[] = {
        {100, {100, 50}}, {200, {200, 100}}, {300, {300, 150}}, {40, {40, 20}}};
    for (auto [size, expected] : cases) {
        auto out = DisplayObjectUtil::resizeDisplayObject(picture(100, 50), "width", size);
        EXPECT_EQ(out->bitmapData()->width(), expected.first) << size;
        EXPECT_EQ(out->bitmapData()->height(), expected.second) << size;
    }
    // Asked for by height, the factor is 25 / 50, which takes the width from 100 to 50.
    auto byHeight = DisplayObjectUtil::resizeDisplayObject(picture(100, 50), "height", 25);
    EXPECT_EQ(byHeight->bitmapData()->width(), 50);
}

TEST(DisplayObjectUtil, TransparentPartsComeOutWhite) {
    auto source = picture(20, 20);
    // The size is already 20, yet the result must still be laid on white.
    auto resized = DisplayObjectUtil::resizeDisplayObject(source, "width", 20);
    EXPECT_EQ(resized->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(resized->bitmapData()->getPixel32(10, 10), 0xFF0000FFu);
    auto cropped = DisplayObjectUtil::crop(source);
    EXPECT_EQ(cropped->bitmapData()->width(), 20);
    EXPECT_EQ(cropped->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(source->bitmapData()->getPixel32(0, 0), 0x00000000u);  // the source is untouched
    // This part starts at (5, 5), clear of the transparent corner, so its first pixel is blue.
    auto part = DisplayObjectUtil::crop(source, vp::Rect{5, 5, 8, 4});
    EXPECT_EQ(part->bitmapData()->width(), 8);
    EXPECT_EQ(part->bitmapData()->height(), 4);
    EXPECT_EQ(part->bitmapData()->getPixel32(0, 0), 0xFF0000FFu);
}

TEST(DisplayObjectUtil, ClearMatrix3DLeavesItFlatWhereItWas) {
    auto card = std::make_shared<vp::Sprite>();
    card->addChild(picture(30, 40));
    card->setPosition(40, 60);
    card->setScale(1.5);
    card->setRotation(30);
    // Turning about the y axis is what makes the card 3D. Clearing it also drops the flat scale of
    // 1.5 and the rotation of 30; just the position survives.
    card->setRotationY(45);
    DisplayObjectUtil::clearMatrix3D(card.get());
    EXPECT_FALSE(card->is3D());
    EXPECT_EQ(card->x(), 40);
    EXPECT_EQ(card->y(), 60);
    EXPECT_DOUBLE_EQ(card->scaleX(), 1);
    EXPECT_DOUBLE_EQ(card->rotation(), 0);
}

TEST(DisplayObjectUtil, TransformHelpers) {
    auto p = picture(30, 40);
    p->setPosition(10, 5);
    DisplayObjectUtil::flipHorizontal(p.get());
    EXPECT_DOUBLE_EQ(p->matrix().a, -1);
    // The picture covers x from 10 to 40. With a at -1 its left edge is drawn at 40 and its right
    // edge at 40 - 30 = 10, so it is mirrored in place.
    EXPECT_DOUBLE_EQ(p->matrix().tx, 40);
    auto c = DisplayObjectUtil::getDisplayObjectCenter(picture(30, 40).get(), 1, 2);
    // Half the size plus the offsets: 30 / 2 + 1 = 16 and 40 / 2 + 2 = 22.
    EXPECT_EQ(c, (vp::Point{16, 22}));
    auto q = picture(10, 10);
    DisplayObjectUtil::scaleFromPoint(q.get(), 2, 2, {5, 5});
    // The point (5, 5) must stay put while the scale doubles, so the origin moves to 5 - 2 x 5 =
    // -5.
    EXPECT_DOUBLE_EQ(q->x(), -5);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    auto box = std::make_shared<vp::Sprite>();
    box->addChild(picture(4, 4));
    // Two children, because a loop that advanced its index while removing would leave one behind.
    box->addChild(picture(4, 4));
    DisplayObjectUtil::removeChildrents(box.get());
    EXPECT_EQ(box->numChildren(), 0);
}

TEST(DisplayObjectUtil, RealBoundsAreThoseOfTheDrawnPixels) {
    // A 100 x 80 sheet seen through a 20 x 10 window, the whole placed at (-7, 5):
    // its plain bounds are the sheet's, its real ones the window's.
    auto box = std::make_shared<vp::Sprite>();
    auto sheet = std::make_shared<vp::Shape>();
    sheet->graphics().beginFill(0x336699);
    sheet->graphics().drawRect(-7, 5, 100, 80);
    auto window = std::make_shared<vp::Shape>();
    window->graphics().beginFill(0);
    window->graphics().drawRect(30, 40, 20, 10);
    box->addChild(sheet);
    box->addChild(window);
    // The window lies wholly inside the sheet, so the visible pixels are exactly its 20 x 10 at
    // (30, 40).
    sheet->setMask(window);
    EXPECT_EQ(DisplayObjectUtil::getRealBounds(box.get()), (vp::Rect{30, 40, 20, 10}));
    EXPECT_NE(box->localBounds(), (vp::Rect{30, 40, 20, 10})) << "the case must tell real bounds from plain ones";

    auto nothing = std::make_shared<vp::Sprite>();
    // An object with nothing drawn gives an empty rectangle instead of throwing.
    EXPECT_EQ(DisplayObjectUtil::getRealBounds(nothing.get()).width, 0);
}

TEST(DisplayObjectUtil, ResizeHalvesStepByStep) {
    // A one-pixel checkerboard: each halving averages 2 x 2 pixels into an even grey;
    // one smooth step from 1000 to 85 samples it and keeps black and white pixels.
    auto data = std::make_shared<vp::BitmapData>(1000, 600, false, 0xFF000000u);
    // Each row begins at x = 0 or 1 by its parity and fills every second pixel, so any 2 x 2 block
    // holds two white and two black pixels.
    for (int y = 0; y < 600; ++y)
        for (int x = (y & 1); x < 1000; x += 2) data->fillRect({double(x), double(y), 1, 1}, 0xFFFFFFFFu);
    auto out = DisplayObjectUtil::resizeDisplayObject(std::make_shared<vp::Bitmap>(data), "width", 85);
    ASSERT_EQ(out->bitmapData()->width(), 85);
    int far = 0;
    // The result is 85 x 51; the outermost pixels are left out of the check.
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 84; ++x) {
            const int red = (out->bitmapData()->getPixel32(x, y) >> 16) & 0xFF;
            // Black and white average to about 0x80, and the band allows 0x20 either side. One
            // channel is enough, since the picture is grey.
            if (red < 0x60 || red > 0xA0) ++far;
        }
    EXPECT_EQ(far, 0) << "pixels far from grey: the copy was not halved step by step";
}

TEST(DisplayObjectUtil, MissingObjectIsRefused) {
    try {
        DisplayObjectUtil::crop(nullptr);
        // Reached only when crop returns without throwing.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "DisplayObjectUtils > needs a something on the display list");
    }
    EXPECT_THROW(DisplayObjectUtil::flipVertical(nullptr), std::invalid_argument);
    EXPECT_THROW(DisplayObjectUtil::removeChildrents(nullptr), std::invalid_argument);
}

TEST(DisplayObjectUtil, GoFullScreenTogglesTheWindowThroughTheHost) {
    vp::Stage stage;
    std::vector<bool> asked;
    // Stands in for the host window: it records the requested state and answers whether the switch
    // was made.
    stage.setDisplayStateSwitch([&](bool full) {
        asked.push_back(full);
        return true;
    });
    DisplayObjectUtil::goFullScreen(&stage);
    EXPECT_EQ(stage.displayState(), vp::Stage::FULL_SCREEN);
    DisplayObjectUtil::goFullScreen(&stage);
    EXPECT_EQ(stage.displayState(), vp::Stage::NORMAL);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // The stage was back to normal, so this asks for full screen; the refusal must leave the state
    // as it was.
    stage.setDisplayStateSwitch([](bool) { return false; });  // a window that refuses
    DisplayObjectUtil::goFullScreen(&stage);
    EXPECT_EQ(stage.displayState(), vp::Stage::NORMAL);
    EXPECT_THROW(DisplayObjectUtil::goFullScreen(nullptr), std::invalid_argument);
}
