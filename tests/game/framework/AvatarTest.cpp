// The avatar's frame with and without a picture.
#include <gtest/gtest.h>

#include <memory>

#include "framework/display/image/Avatar.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/media/Picture.h"
#include "support/Golden.h"

namespace velmar {
namespace {

constexpr std::uint32_t kBehind = 0xFF202020u;

std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }

}  // namespace

// The special offer's avatar: 81 x 81, corners 3, a white 2-pixel frame.
TEST(AvatarTest, WithoutAPictureTheFrameIsEmptyAndAPictureFillsItToItsRoundedCorners) {
    vp::ManualLoop loop;
    auto stage = std::make_shared<vp::Stage>();
    auto avatar = std::make_shared<Avatar>(81, 81, 3, 2);
    stage->addChild(avatar);
    EXPECT_DOUBLE_EQ(avatar->width(), 85);
    EXPECT_DOUBLE_EQ(avatar->height(), 85);

    const vp::Image empty = vt::renderScene(*avatar, 85, 85, kBehind);
    EXPECT_EQ(empty.at(42, 42), kBehind) << "what lies behind shows through the empty frame";
    EXPECT_EQ(empty.at(3, 42), kBehind);
    EXPECT_EQ(empty.at(0, 42), 0xFFFFFFFFu);
    EXPECT_EQ(empty.at(84, 42), 0xFFFFFFFFu);

    auto png = vp::picture::encodePng(vp::Image(81, 81, false, 0xFFFF0000u));
    ASSERT_TRUE(png);
    avatar->loadImageBytes(*png);
    loop.advance(1);  // decoded, then faded in
    const vp::Image shown = vt::renderScene(*avatar, 85, 85, kBehind);
    EXPECT_EQ(shown.at(42, 42), 0xFFFF0000u);
    EXPECT_EQ(shown.at(1, 42), 0xFFFFFFFFu);
    // The picture's rounded corner meets the frame: hardly anything behind shows there.
    EXPECT_GE(red(shown.at(2, 2)), 0xC0u);
    EXPECT_GE(red(shown.at(82, 82)), 0xC0u);
}

}  // namespace velmar
