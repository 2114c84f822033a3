#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/utils/DisplayObjectUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace velmar;

namespace {
// A w x h picture: opaque blue, with its top-left pixel transparent.
std::shared_ptr<vp::Bitmap> picture(int w, int h) {
    auto data = std::make_shared<vp::BitmapData>(w, h, true, 0xFF0000FFu);
    data->fillRect({0, 0, 1, 1}, 0x00000000u);
    return std::make_shared<vp::Bitmap>(data);
}
}  // namespace

TEST(DisplayObjectUtil, ResizeHalvesThenScalesToTheSize) {
    auto r = DisplayObjectUtil::resizeDisplayObject(picture(1000, 600), "width", 85);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bitmapData()->width(), 85);
    EXPECT_EQ(r->bitmapData()->height(), 51);
    EXPECT_TRUE(r->smoothing());
    const std::pair<double, std::pair<int, int>> cases[] = {
        {100, {100, 50}}, {200, {200, 100}}, {300, {300, 150}}, {40, {40, 20}}};
    for (auto [size, expected] : cases) {
        auto out = DisplayObjectUtil::resizeDisplayObject(picture(100, 50), "width", size);
        EXPECT_EQ(out->bitmapData()->width(), expected.first) << size;
        EXPECT_EQ(out->bitmapData()->height(), expected.second) << size;
    }
    auto byHeight = DisplayObjectUtil::resizeDisplayObject(picture(100, 50), "height", 25);
    EXPECT_EQ(byHeight->bitmapData()->width(), 50);
}

TEST(DisplayObjectUtil, TransparentPartsComeOutWhite) {
    auto source = picture(20, 20);
    auto resized = DisplayObjectUtil::resizeDisplayObject(source, "width", 20);
    EXPECT_EQ(resized->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(resized->bitmapData()->getPixel32(10, 10), 0xFF0000FFu);
    auto cropped = DisplayObjectUtil::crop(source);
    EXPECT_EQ(cropped->bitmapData()->width(), 20);
    EXPECT_EQ(cropped->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(source->bitmapData()->getPixel32(0, 0), 0x00000000u);  // the source is untouched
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
    EXPECT_DOUBLE_EQ(p->matrix().tx, 40);
    auto c = DisplayObjectUtil::getDisplayObjectCenter(picture(30, 40).get(), 1, 2);
    EXPECT_EQ(c, (vp::Point{16, 22}));
    auto q = picture(10, 10);
    DisplayObjectUtil::scaleFromPoint(q.get(), 2, 2, {5, 5});
    EXPECT_DOUBLE_EQ(q->x(), -5);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    auto box = std::make_shared<vp::Sprite>();
    box->addChild(picture(4, 4));
    box->addChild(picture(4, 4));
    DisplayObjectUtil::removeChildrents(box.get());
    EXPECT_EQ(box->numChildren(), 0);
    auto bounds = DisplayObjectUtil::getRealBounds(picture(6, 3).get());
    EXPECT_EQ(bounds, (vp::Rect{0, 0, 6, 3}));
}

TEST(DisplayObjectUtil, MissingObjectIsRefused) {
    try {
        DisplayObjectUtil::crop(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "DisplayObjectUtils > needs a something on the display list");
    }
    EXPECT_THROW(DisplayObjectUtil::flipVertical(nullptr), std::invalid_argument);
    EXPECT_THROW(DisplayObjectUtil::removeChildrents(nullptr), std::invalid_argument);
}
