/*
 * Gathers stateless helpers that copy display objects into bitmaps, change their transforms and
 * measure their drawn pixels. Each begins by checking its pointers, so a missing object throws
 * before anything is touched. The bitmap helpers draw onto a new bitmap and leave the source as it
 * was, while the transform helpers work directly on the object they are given. Points for scaling
 * and external rotation are in the space the object's matrix maps to, and internal rotation
 * converts its point to that space first.
 */
#include "framework/utils/DisplayObjectUtil.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace velmar {

namespace {

void check(const void* object) {
    if (!object) throw std::invalid_argument(DisplayObjectUtil::kMissingObject);
}

constexpr double kPi = 3.14159265358979323846;

// Cuts a size to whole pixels, 12.9 becoming 12; zero, negative, infinite and NaN sizes all become
// 0, which keeps the cast to int away from them.
int whole(double v) { return v > 0 && std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; }

// A new white 32-bit bitmap of the scaled size with `source` drawn on it, smoothed.
std::shared_ptr<vp::Bitmap> render(const vp::DisplayObject& source, double scale) {
    auto data = std::make_shared<vp::BitmapData>(whole(source.width() * scale), whole(source.height() * scale), true,
                                                 0xFFFFFFFFu);
    data->draw(source, vp::Matrix::scaling(scale, scale), &source.colorTransform(), nullptr, true);
    return std::make_shared<vp::Bitmap>(data, true, true);
}

double sizeOf(const vp::DisplayObject& o, bool width) { return width ? o.width() : o.height(); }

}  // namespace

std::shared_ptr<vp::Bitmap> DisplayObjectUtil::resizeDisplayObject(const std::shared_ptr<vp::DisplayObject>& object,
                                                                   const std::string& prop, double size) {
    check(object.get());
    // Any name other than "height" is taken as the width.
    const bool byWidth = prop != "height";
    auto copy = render(*object, 1);
    auto step = [&](double scale) {
        auto next = render(*copy, scale);
        if (scale != 1 && copy->bitmapData()) copy->bitmapData()->dispose();
        copy = next;
    };
    // Halving or doubling stops while one step short of passing the target, leaving a mild last
    // scale. From 1000 to 120 the copies are 500, 250 and 125, then the rest is 120 / 125 = 0.96;
    // from 30 to 200 they are 60 and 120.
    if (sizeOf(*object, byWidth) > size) {
        while (sizeOf(*copy, byWidth) / 2 > size) step(0.5);
    } else {
        while (sizeOf(*copy, byWidth) * 2 < size) step(2);
    }
    const double current = sizeOf(*copy, byWidth);
    // An empty copy has no size to divide by, so it is redrawn at scale 1.
    step(current > 0 ? size / current : 1);
    return copy;
}

std::shared_ptr<vp::Bitmap> DisplayObjectUtil::crop(const std::shared_ptr<vp::DisplayObject>& object,
                                                    std::optional<vp::Rect> rectangle, double scale) {
    check(object.get());
    const vp::Rect r = rectangle.value_or(vp::Rect{0, 0, object->width(), object->height()});
    auto data = std::make_shared<vp::BitmapData>(whole(r.width), whole(r.height), true, 0xFFFFFFFFu);
    const vp::Rect clip = data->rect();
    // Scaling comes before the shift, so the rectangle counts scaled pixels: at scale 2 with r.x =
    // 100, the left edge shows the object's x = 50.
    data->draw(*object, vp::Matrix::scaling(scale, scale).then(vp::Matrix::translation(-r.x, -r.y)), nullptr, &clip,
               false);
    return std::make_shared<vp::Bitmap>(data, true, true);
}

void DisplayObjectUtil::clearMatrix3D(vp::DisplayObject* object, bool clearMatrix) {
    check(object);
    if (clearMatrix) {
        object->clearMatrix3D();
        return;
    }
    // Both sizes are read before either scale is set, since a new scale can change them. The
    // result is just under 1: a width of 99 gives 0.99.
    const double w = object->width(), h = object->height();
    object->setScaleX(w / (w + 1));
    object->setScaleY(h / (h + 1));
}

vp::Point DisplayObjectUtil::centerObject(vp::DisplayObject* object, vp::DisplayObject* container) {
    check(object);
    check(container);
    // Truncated to whole pixels: 301 wide in 800 gives 249. Only the sizes count, not the
    // container's own x and y, and the point is then read as a stage position.
    const vp::Point stagePoint{std::trunc((container->width() - object->width()) / 2),
                               std::trunc((container->height() - object->height()) / 2)};
    const vp::Point local = object->globalToLocal(stagePoint);
    object->setPosition(object->x() + local.x, object->y() + local.y);
    return {object->x(), object->y()};
}

void DisplayObjectUtil::removeChildrents(vp::DisplayObjectContainer* container) {
    check(container);
    while (container->numChildren() > 0) container->removeChildAt(0);
}

vp::Point DisplayObjectUtil::getDisplayObjectCenter(vp::DisplayObject* object, double x, double y) {
    check(object);
    // Takes x and y as the top left corner, so an object whose drawing starts elsewhere needs the
    // extra offsets.
    return {object->x() + object->width() / 2 + x, object->y() + object->height() / 2 + y};
}

void DisplayObjectUtil::flipHorizontal(vp::DisplayObject* object) {
    check(object);
    vp::Matrix m = object->matrix();
    m.a = -1;
    // Mirroring turns the drawing to the left of its origin, so the origin moves right by the
    // width: an unscaled object at 10, 50 wide, gets 60 and still covers 10 to 60.
    m.tx = object->width() + object->x();
    object->setMatrix(m);
}

void DisplayObjectUtil::flipVertical(vp::DisplayObject* object) {
    check(object);
    vp::Matrix m = object->matrix();
    m.d = -1;
    m.ty = object->height() + object->y();
    object->setMatrix(m);
}

// Moves p to the origin, scales, and moves it back, so p itself stays put. With p.x = 100 and sx =
// 2, an edge at 40 goes to -60, -120 and finally -20.
void DisplayObjectUtil::scaleFromPoint(vp::DisplayObject* object, double sx, double sy, vp::Point p) {
    check(object);
    object->setMatrix(object->matrix()
                          .then(vp::Matrix::translation(-p.x, -p.y))
                          .then(vp::Matrix::scaling(sx, sy))
                          .then(vp::Matrix::translation(p.x, p.y)));
}

void DisplayObjectUtil::rotateAroundExternalPoint(vp::DisplayObject* object, double angle, vp::Point p) {
    check(object);
    object->setMatrix(object->matrix()
                          .then(vp::Matrix::translation(-p.x, -p.y))
                          .then(vp::Matrix::rotation(angle * kPi / 180))
                          .then(vp::Matrix::translation(p.x, p.y)));
}

void DisplayObjectUtil::rotateAroundInternalPoint(vp::DisplayObject* object, double angle, vp::Point p) {
    check(object);
    // The point is mapped through the matrix before the rotation changes it.
    rotateAroundExternalPoint(object, angle, object->matrix().apply(p));
}

void DisplayObjectUtil::goFullScreen(vp::Stage* stage) {
    check(stage);
    const bool full = stage->displayState() == vp::Stage::FULL_SCREEN;
    stage->setDisplayState(full ? vp::Stage::NORMAL : vp::Stage::FULL_SCREEN);
}

// Draws the object onto a clear bitmap, shifted so that its bounds start at 0, and scans for the
// outermost pixels of full alpha. The scan visits each pixel, so its cost grows with the area.
vp::Rect DisplayObjectUtil::getRealBounds(vp::DisplayObject* object) {
    check(object);
    const vp::Rect b = object->localBounds();
    const int w = whole(b.width + 0.5), h = whole(b.height + 0.5);
    if (w == 0 || h == 0) return {b.x, b.y, 0, 0};
    vp::BitmapData data(w, h, true, 0x00000000u);
    vp::ColorTransform ct;
    // The offsets raise alpha and red and remove green and blue; the scan reads alpha alone.
    ct.alphaOffset = 255;
    ct.redOffset = 255;
    ct.greenOffset = -255;
    ct.blueOffset = -255;
    data.draw(*object, vp::Matrix::translation(-b.x, -b.y), &ct);
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((data.getPixel32(x, y) >> 24) == 0xFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    data.dispose();
    // right keeps its starting -1 when no pixel qualified, which gives an empty rectangle at the
    // bounds' corner.
    if (right < 0) return {b.x, b.y, 0, 0};
    // Adding b.x and b.y undoes the shift, and the + 1 counts both edge pixels: columns 3 to 7
    // with b.x = -10 give x -7 and width 5.
    return {left + b.x, top + b.y, double(right - left + 1), double(bottom - top + 1)};
}

}  // namespace velmar
