/*
 * Implements a display list node: its transform, bounds, hit tests, mask link and change marks.
 * Setters store a value and mark the node dirty, and the mark climbs through the parents so that a
 * renderer can find changed subtrees from the top. The 2D matrix is rebuilt from position, scale
 * and rotation on each request, and bounds, sizes and point conversions are all derived from it. A
 * mask and the object it masks point at each other, and both sides must be changed together, along
 * with a process-wide list of masked objects.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "platform/display/DisplayObjectContainer.h"

namespace vp {

namespace {
std::size_t liveObjects = 0;  // one UI thread

// Never destroyed: an object held in a static may end after every other static.
std::vector<DisplayObject*>& maskedRegistry() {
    // Holds plain pointers to the objects that have a mask. setMask() and the destructor keep it
    // in step with mask_, so no entry outlives its object.
    static auto* all = new std::vector<DisplayObject*>;
    return *all;
}
}  // namespace

std::size_t DisplayObject::liveCount() { return liveObjects; }

RenderState& RenderAccess::of(const DisplayObject& o) { return o.render_; }
void RenderAccess::invalidateArea(DisplayObject& o) { o.invalidateArea(); }
const std::vector<DisplayObject*>& RenderAccess::maskedObjects() { return maskedRegistry(); }

DisplayObject::DisplayObject() { ++liveObjects; }
DisplayObject::~DisplayObject() {
    --liveObjects;
    // The mask may be shared and live on, so its back-pointer must be cleared. The reverse case
    // needs no code: a masked object owns its mask, so a mask in use cannot be destroyed first.
    if (mask_) {
        mask_->maskOf_ = nullptr;
        std::erase(maskedRegistry(), this);
    }
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // An object cannot mask itself; asking for that removes the mask, as null does.
    if (m.get() == this) m.reset();
    if (m == mask_) return;
    if (mask_) {
        mask_->maskOf_ = nullptr;
        mask_->invalidateArea();  // drawn again as itself
        std::erase(maskedRegistry(), this);
    }
    // The previous owner drops its reference here, while the parameter `m` keeps the mask alive.
    // That call also clears m->maskOf_ before it is set again below.
    if (m && m->maskOf_) m->maskOf_->setMask(nullptr);  // one mask masks one object
    mask_ = std::move(m);
    if (mask_) {
        mask_->maskOf_ = this;
        mask_->invalidateArea();  // no longer drawn
        maskedRegistry().push_back(this);
    }
    invalidateArea();
}

void DisplayObject::invalidate(bool content) {
    render_.areaDirty = true;
    if (content) render_.contentDirty = true;
    propagateUp();
}

void DisplayObject::invalidateBelow() {
    render_.belowDirty = true;
    propagateUp();
}

void DisplayObject::propagateUp() {
    // Stops at an ancestor that already knows: its own ancestors were told then.
    for (DisplayObject* o = this;;) {
        // A change in a mask, or anywhere below it, alters how the masked object looks, so that
        // object is marked too. Testing areaDirty first stops repeated marking, and endless
        // recursion when a mask lies inside the object it masks.
        if (o->maskOf_ && !o->maskOf_->render_.areaDirty) o->maskOf_->invalidateArea();
        DisplayObject* p = o->parent_;
        // Stopping early is right only while a node with belowDirty set has it set on all its
        // ancestors; code that clears the flags must keep that rule.
        if (!p || p->render_.belowDirty) return;
        p->render_.belowDirty = true;
        o = p;
    }
}

// The object must already be owned by a shared_ptr, so this cannot be used from a constructor.
std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

std::shared_ptr<const DisplayObject> DisplayObject::sharedFromThis() const {
    return std::static_pointer_cast<const DisplayObject>(shared_from_this());
}

void DisplayObject::setRotation(double degrees) {
    if (std::isfinite(degrees)) {
        // Brings the angle into the range above -180 up to and including 180: 270 becomes -90, and
        // -180 becomes 180. Non-finite angles skip this and are stored as given.
        degrees = std::fmod(degrees, 360.0);
        if (degrees > 180) degrees -= 360;
        else if (degrees <= -180) degrees += 360;
    }
    changeArea(rotation_, degrees);
}

double DisplayObject::drawnAlpha() const {
    if (std::isfinite(alpha_)) return std::clamp(alpha_, 0.0, 1.0);
    // matrix() shares this flag, so an object logs one warning for whichever bad value is met
    // first.
    if (!nonFiniteLogged_) {
        nonFiniteLogged_ = true;
        spdlog::warn("display object '{}': non-finite alpha drawn as 0", name_);
    }
    return 0;
}

// Scales first, then rotates, then moves. Bad values are replaced in a local copy, so the getters
// still return what was set. rotationY_ and the perspective are not part of the result.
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
    changeArea(x_, m.tx);
    changeArea(y_, m.ty);
    const double sx = std::hypot(m.a, m.b);
    changeArea(scaleX_, sx);
    const double det = m.determinant();
    // A mirror is always stored as a negative scaleY. A horizontal flip (a = -1, d = 1) becomes
    // scaleX 1, scaleY -1 and rotation 180, which matrix() turns back into the same transform.
    changeArea(scaleY_, (det < 0 ? -1 : 1) * std::hypot(m.c, m.d));
    // The angle comes from the transformed x axis, so with a zero scaleX there is no direction to
    // read and 0 is used.
    setRotation(sx != 0 ? std::atan2(m.b, m.a) * 180.0 / std::numbers::pi : 0);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->matrix());
    return m;
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

// Each descendant's content box is mapped straight into the target space, which avoids boxing an
// already rotated box again. Only the children's visibility is tested, not this object's own, and
// masks do not narrow the result.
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
    // Goes up to the top ancestor, then down into `space` by the inverse of its own path, so the
    // two objects need not be related.
    if (space) toSpace = toSpace.then(space->concatenatedMatrix().inverted());
    auto r = boundsThrough(toSpace);
    if (r) return *r;
    const Point o = toSpace.apply(Point{0, 0});
    return {o.x, o.y, 0, 0};
}

// Measured after scale and rotation: content 100 by 50 turned by 90 degrees has width 50.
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
    // Content 50 wide set to 100 gets scaleX 2, or -2 if it was mirrored. Dividing by the local
    // width lets an unrotated object recover from scale 0.
    if (!std::isfinite(w) || b.width <= 0) return;
    // Unrotated objects scale exactly; rotated ones by the ratio of their current width.
    if (rotation_ == 0) changeArea(scaleX_, (scaleX_ < 0 ? -1 : 1) * w / b.width);
    else if (width() > 0) changeArea(scaleX_, scaleX_ * w / width());
}

void DisplayObject::setHeight(double h) {
    const Rect b = localBounds();
    if (!std::isfinite(h) || b.height <= 0) return;
    if (rotation_ == 0) changeArea(scaleY_, (scaleY_ < 0 ? -1 : 1) * h / b.height);
    else if (height() > 0) changeArea(scaleY_, scaleY_ * h / height());
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

namespace {
// Takes a point in the local space of `o`. Any hit in the subtree is enough, so child order does
// not matter.
bool shapeHit(const DisplayObject& o, Point local) {
    if (o.mask()) {
        const DisplayObject& m = *o.mask();
        // The mask may sit elsewhere in the list, so the point travels through global space. The
        // recursive call also applies a mask set on the mask.
        const Point inMask = m.globalToLocal(o.localToGlobal(local));
        if (!shapeHit(m, inMask)) return false;
    }
    if (o.hitTestContent(local)) return true;
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) {
            // A child serving as a mask is not drawn, so its shape must not count as a hit.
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
    // The flag is set even when the angle stays the same, so setRotationY(0) also makes the object
    // 3D.
    if (!is3D_) is3D_ = true, invalidateArea();
    changeArea(rotationY_, degrees);
}

void DisplayObject::setPerspective(double fieldOfViewDegrees, Point centre) {
    // The two arguments are checked separately: a rejected field of view keeps the old one, and a
    // valid centre still takes effect.
    if (std::isfinite(fieldOfViewDegrees) && fieldOfViewDegrees > 0 && fieldOfViewDegrees < 180)
        changeArea(fov_, fieldOfViewDegrees);
    if (std::isfinite(centre.x) && std::isfinite(centre.y) && !(centre == projectionCentre_))
        projectionCentre_ = centre, invalidateArea();
}

// The field of view and projection centre are kept and apply again if the object becomes 3D later.
void DisplayObject::clearMatrix3D() {
    if (is3D_) is3D_ = false, invalidateArea();
    changeArea(rotationY_, 0);
    changeArea(rotation_, 0);
    changeArea(scaleX_, 1);
    changeArea(scaleY_, 1);
}

}  // namespace vp
