/*
 * Encodes small images to PNG and decodes them again, decodes a JPEG, and checks that bytes which
 * are no picture give an error text instead of an image. The decode result tests as true when it
 * holds an image. The JPEG input is made on the spot with stb_image_write, whose implementation is
 * compiled here, limited to its JPEG part.
 */
#include <gtest/gtest.h>

#include "platform/media/Picture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

using namespace vp;

TEST(Picture, PngRoundTripKeepsPremultipliedAlpha) {
    Image img(3, 2, true);
    img.at(0, 0) = 0xFFFF0000;  // opaque red
    // PNG stores colour that is not premultiplied, so encoding scales red 0x80 at alpha 0x80 up to
    // 0xFF and decoding scales it back to 0x80. The final comparison demands that this trip loses
    // nothing for the values used.
    img.at(1, 0) = 0x80800000;  // half-transparent red, premultiplied
    img.at(2, 0) = 0x00000000;  // clear
    img.at(0, 1) = 0xFF00FF00;
    img.at(1, 1) = 0xFF0000FF;
    img.at(2, 1) = 0x40404040;
    auto png = picture::encodePng(img);
    ASSERT_TRUE(png);
    // The signature starts with a non-text byte, so the letters begin at index 1.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto back = picture::decode(*png);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.image->width, 3);
    EXPECT_EQ(back.image->height, 2);
    EXPECT_TRUE(back.image->transparent);
    EXPECT_EQ(back.image->pixels, img.pixels);
}

TEST(Picture, JpegDecodesOpaque) {
    std::string jpeg;
    const unsigned char rgb[4 * 4 * 3] = {};  // black 4x4
    // The writer may deliver the file in several pieces, hence the append. The lambda captures
    // nothing so that it converts to a C function pointer, and the string travels through `ctx`.
    stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &jpeg, 4, 4, 3, rgb, 90);
    ASSERT_FALSE(jpeg.empty());
    auto d = picture::decode(jpeg);
    ASSERT_TRUE(d) << d.error;
    EXPECT_FALSE(d.image->transparent);
    EXPECT_EQ(d.image->width, 4);
    // JPEG has no alpha channel, so the decoder must fill in 0xFF.
    EXPECT_EQ(d.image->at(2, 2) >> 24, 0xFFu);
}

TEST(Picture, NonPicturesAreErrors) {
    Image big(64, 8, false, 0xFF123456);
    const std::string png = *picture::encodePng(big);
    // The half PNG has a valid header, so it shows that a cut-off picture is an error and not a
    // partly filled image.
    const std::string bytes[] = {"", "<html><body>Not found</body></html>", png.substr(0, png.size() / 2),
                                 std::string(1000, '\xff'), "GIF89a\x01\x00\x01\x00"};
    for (auto& b : bytes) {
        auto d = picture::decode(b);
        EXPECT_FALSE(d) << b.size();
        EXPECT_FALSE(d.error.empty());
    }
    // The limit applies to a single side: 64 is over 32 although the height is just 8. A limit of
    // exactly 64 lets the same picture through.
    auto capped = picture::decode(png, 32);
    EXPECT_FALSE(capped);
    EXPECT_NE(capped.error.find("64x8"), std::string::npos) << capped.error;
    EXPECT_TRUE(picture::decode(png, 64));
    EXPECT_FALSE(picture::decodeFile("/nonexistent/picture.png"));
    EXPECT_FALSE(picture::encodePng(Image{}));
}
