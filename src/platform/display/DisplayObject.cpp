#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "platform/display/DisplayObjectContainer.h"

namespace vp {

namespace {
std::size_t liveObjects = 0;  // one UI thread
}  // namespace

std::size_t DisplayObject::liveCount() { return liveObjects; }

DisplayObject::DisplayObject() { ++liveObjects; }
DisplayObject::~DisplayObject() {
    --liveObjects;
    if (mask_) mask_->maskOf_ = nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this) m.reset();
    if (mask_) mask_->maskOf_ = nullptr;
    if (m && m->maskOf_) m->maskOf_->mask_.reset();  // one mask masks one object
    mask_ = std::move(m);
    if (mask_) mask_->maskOf_ = this;
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

std::shared_ptr<const DisplayObject> DisplayObject::sharedFromThis() const {
    return std::static_pointer_cast<const DisplayObject>(shared_from_this());
}

void DisplayObject::setRotation(double degrees) {
    if (std::isfinite(degrees)) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees > 180) degrees -= 360;
        else if (degrees <= -180) degrees += 360;
    }
    rotation_ = degrees;
}

double DisplayObject::drawnAlpha() const {
    if (std::isfinite(alpha_)) return std::clamp(alpha_, 0.0, 1.0);
    if (!nonFiniteLogged_) {
        nonFiniteLogged_ = true;
        spdlog::warn("display object '{}': non-finite alpha drawn as 0", name_);
    }
    return 0;
}

Matrix DisplayObject::matrix() const {
    double v[5] = {x_, y_, scaleX_, scaleY_, rotation_};
    for (double& e : v) {
        if (!std::isfinite(e)) {
            if (!nonFiniteLogged_) {
                nonFiniteLogged_ = true;
                spdlog::warn("display object '{}': non-finite transform value drawn as 0", name_);
            }
            e = 0;
        }
    }
    const double sx = v[2], sy = v[3], rot = v[4] * std::numbers::pi / 180.0;
    Matrix m{sx, 0, 0, sy, v[0], v[1]};
    if (rot != 0) {
        const double cs = std::cos(rot), sn = std::sin(rot);
        m.a = sx * cs;
        m.b = sx * sn;
        m.c = -sy * sn;
        m.d = sy * cs;
    }
    return m;
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    const double det = m.determinant();
    scaleY_ = (det < 0 ? -1 : 1) * std::hypot(m.c, m.d);
    rotation_ = scaleX_ != 0 ? std::atan2(m.b, m.a) * 180.0 / std::numbers::pi : 0;
    setRotation(rotation_);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->matrix());
    return m;
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

std::optional<Rect> DisplayObject::boundsThrough(const Matrix& m) const {
    std::optional<Rect> r;
    if (auto own = contentBounds()) r = m.apply(*own);
    if (auto* c = asContainer()) {
        for (const auto& child : c->children()) {
            if (!child->visible()) continue;
            if (auto cb = child->boundsThrough(child->matrix().then(m))) r = r ? r->united(*cb) : *cb;
        }
    }
    return r;
}

Rect DisplayObject::localBounds() const {
    auto r = boundsThrough(Matrix{});
    return r ? *r : Rect{};
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    if (space) toSpace = toSpace.then(space->concatenatedMatrix().inverted());
    auto r = boundsThrough(toSpace);
    if (r) return *r;
    const Point o = toSpace.apply(Point{0, 0});
    return {o.x, o.y, 0, 0};
}

double DisplayObject::width() const {
    auto r = boundsThrough(matrix());
    return r ? r->width : 0;
}

double DisplayObject::height() const {
    auto r = boundsThrough(matrix());
    return r ? r->height : 0;
}

void DisplayObject::setWidth(double w) {
    const Rect b = localBounds();
    if (!std::isfinite(w) || b.width <= 0) return;
    // Unrotated objects scale exactly; rotated ones by the ratio of their current width.
    if (rotation_ == 0) scaleX_ = (scaleX_ < 0 ? -1 : 1) * w / b.width;
    else if (width() > 0) scaleX_ *= w / width();
}

void DisplayObject::setHeight(double h) {
    const Rect b = localBounds();
    if (!std::isfinite(h) || b.height <= 0) return;
    if (rotation_ == 0) scaleY_ = (scaleY_ < 0 ? -1 : 1) * h / b.height;
    else if (height() > 0) scaleY_ *= h / height();
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

namespace {
bool shapeHit(const DisplayObject& o, Point local) {
    if (o.mask()) {
        const DisplayObject& m = *o.mask();
        const Point inMask = m.globalToLocal(o.localToGlobal(local));
        if (!shapeHit(m, inMask)) return false;
    }
    if (o.hitTestContent(local)) return true;
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) {
            if (!child->visible() || child->maskedObject()) continue;
            const Point p = child->matrix().inverted().apply(local);
            if (shapeHit(*child, p)) return true;
        }
    }
    return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shape) const {
    if (!shape) return getBounds(nullptr).contains(stageX, stageY);
    return shapeHit(*this, globalToLocal(Point{stageX, stageY}));
}

void DisplayObject::setRotationY(double degrees) {
    rotationY_ = degrees;
    is3D_ = true;
}

void DisplayObject::setPerspective(double fieldOfViewDegrees, Point centre) {
    if (std::isfinite(fieldOfViewDegrees) && fieldOfViewDegrees > 0 && fieldOfViewDegrees < 180) fov_ = fieldOfViewDegrees;
    if (std::isfinite(centre.x) && std::isfinite(centre.y)) projectionCentre_ = centre;
}

void DisplayObject::clearMatrix3D() {
    is3D_ = false;
    rotationY_ = 0;
    rotation_ = 0;
    scaleX_ = scaleY_ = 1;
}

}  // namespace vp
