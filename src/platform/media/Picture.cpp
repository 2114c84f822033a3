/*
 * Converts PNG and JPEG bytes to premultiplied pixels with stb_image, and writes such pixels back
 * as PNG through cairo. decode reads the header first, checks the size, and only then decodes;
 * decodeFile merely reads the bytes and passes them on. Failures come back as a Decoded without an
 * image but with a reason, while encodePng answers nullopt.
 */
#include "platform/media/Picture.h"

#include <cairo.h>

#include "platform/io/Files.h"

// The one place the decoder is compiled: PNG and JPEG only.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// The decoder's own ceiling per side, which still holds when a caller passes a larger
// maxDimension.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vp::picture {

namespace {
Decoded failure(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}
}  // namespace

Decoded decode(std::string_view bytes, int maxDimension) {
    if (bytes.empty()) return failure("no picture: empty data");
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return failure("no picture: data too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so a small file that claims a huge picture is refused before memory
    // for its pixels is allocated.
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        return failure(std::string("no picture: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension)
        return failure("picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
                       std::to_string(maxDimension) + " pixels");
    int dw = 0, dh = 0, dc = 0;
    // The final 4 asks for RGBA whatever the file holds, which lets the loop below step four bytes
    // per pixel.
    stbi_uc* rgba = stbi_load_from_memory(data, len, &dw, &dh, &dc, 4);
    if (!rgba) return failure(std::string("picture not decoded: ") + stbi_failure_reason());
    // Two channels are grey with alpha, four are colour with alpha; one and three have none.
    const bool alpha = channels == 2 || channels == 4;
    auto image = std::make_shared<Image>(dw, dh, alpha);
    const stbi_uc* p = rgba;
    for (auto& px : image->pixels) {
        const std::uint32_t a = alpha ? p[3] : 255;
        // Adding 127 rounds to nearest: c = 101 with a = 128 gives 13055 / 255 = 51, where plain
        // division would give 50. With a = 255 the colour is unchanged.
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        px = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        p += 4;
    }
    stbi_image_free(rgba);
    Decoded d;
    d.image = std::move(image);
    return d;
}

Decoded decodeFile(const std::filesystem::path& file, int maxDimension) {
    std::string error;
    auto bytes = files::readFile(file, &error);
    if (!bytes) return failure(error);
    return decode(*bytes, maxDimension);
}

std::optional<std::string> encodePng(const Image& image) {
    // cairo will read width times height pixels from the buffer, so the vector must hold exactly
    // that many.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return std::nullopt;
    // RGB24 ignores the top byte, so an opaque image is written without alpha.
    const cairo_format_t format = image.transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    if (cairo_format_stride_for_width(format, image.width) != image.strideBytes()) return std::nullopt;
    // cairo only reads the pixels to write them.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    // The surface borrows the pixels without copying them, so it is destroyed before this function
    // returns and `image` may go away.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, format, image.width, image.height, image.strideBytes());
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || out.empty()) return std::nullopt;
    return out;
}

}  // namespace vp::picture
