#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "platform/display/DisplayObjectContainer.h"

namespace vp {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() {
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

}  // namespace vp
