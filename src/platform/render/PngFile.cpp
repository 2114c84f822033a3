/*
 * Copies pixels between an Image and a cairo image surface one row at a time, since each side has
 * its own row length, and leaves the PNG encoding and decoding to cairo. Writing picks a surface
 * format with or without alpha; reading brings whatever cairo loaded to ARGB32 first, so a single
 * copy loop serves every file.
 */
#include "platform/render/PngFile.h"

#include <cstring>

#include <cairo.h>

namespace vp {

bool writePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    // In RGB24 cairo ignores the top byte of each pixel, so an opaque image is saved without an
    // alpha channel whatever that byte holds.
    cairo_surface_t* s = cairo_image_surface_create(image.transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                    image.width, image.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + std::size_t(y) * stride, &image.pixels[std::size_t(y) * image.width], image.width * 4u);
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

std::optional<Image> readPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo hands back an error surface, not null, and that surface still has to be
    // destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    cairo_surface_t* argb = s;
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                          cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        // SOURCE replaces the new surface's pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    cairo_surface_flush(argb);
    Image img(cairo_image_surface_get_width(argb), cairo_image_surface_get_height(argb));
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[std::size_t(y) * img.width], data + std::size_t(y) * stride, img.width * 4u);
    cairo_surface_destroy(argb);
    return img;
}

}  // namespace vp
