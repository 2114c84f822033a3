#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"
#include "platform/display/RenderState.h"

namespace vp {

class DisplayObjectContainer;
class Stage;
class RenderContext;
class Graphics;

// A node of the display list. Parents hold their children by shared_ptr; the
// child's parent() is a plain back-pointer that the parent clears. Objects are
// created with std::make_shared so that the list can share them.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Display objects alive now, in the whole process (leak checks).
    static std::size_t liveCount();

    std::shared_ptr<DisplayObject> sharedFromThis();
    std::shared_ptr<const DisplayObject> sharedFromThis() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Position, scale and rotation (degrees, clockwise) in the parent's space.
    // Non-finite values are kept as set but drawn as 0 (alpha: as 0).
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    void setX(double v) { changeArea(x_, v); }
    void setY(double v) { changeArea(y_, v); }
    void setPosition(double px, double py) {
        changeArea(x_, px);
        changeArea(y_, py);
    }
    void setScaleX(double v) { changeArea(scaleX_, v); }
    void setScaleY(double v) { changeArea(scaleY_, v); }
    void setScale(double s) {
        changeArea(scaleX_, s);
        changeArea(scaleY_, s);
    }
    void setRotation(double degrees);

    // Opacity 0..1. An object at alpha 0 is still hit and still has bounds.
    double alpha() const { return alpha_; }
    // The alpha the renderer uses: clamped to 0..1, non-finite as 0 (logged once).
    double drawnAlpha() const;
    void setAlpha(double a) { changeArea(alpha_, a); }
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        if (v != visible_) visible_ = v, invalidateArea();
    }

    // The 2D transform into the parent's space, built from the properties above.
    // Setting it decomposes it into x, y, scale and rotation (no skew).
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // The transform from this object's space into the stage's (or the top ancestor's).
    Matrix concatenatedMatrix() const;

    // Bounds of the content and visible children (an alpha-0 fill counts; hidden
    // children do not) in the space of `space` (nullptr: the stage), or in the
    // local space. Empty objects report an empty rectangle at their origin.
    Rect getBounds(const DisplayObject* space) const;
    Rect localBounds() const;
    // The bounds through `m` (local space to some other space); none when empty.
    std::optional<Rect> boundsThrough(const Matrix& m) const;
    // Size in the parent's space; setting it scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Whether the stage point falls on this object: on its stage-space bounds, or
    // with `shape` on its drawn content (visible parts, inside masks).
    bool hitTestPoint(double stageX, double stageY, bool shape = false) const;

    // Rotation about the local vertical axis x = 0, in degrees, drawn with this
    // object's own perspective projection. Setting it makes the object 3D.
    double rotationY() const { return rotationY_; }
    void setRotationY(double degrees);
    bool is3D() const { return is3D_; }
    // Field of view (degrees) and projection centre in the parent's space.
    void setPerspective(double fieldOfViewDegrees, Point centre);
    double fieldOfView() const { return fov_; }
    Point projectionCenter() const { return projectionCentre_; }
    // Back to a plain 2D transform at the same x and y, scale 1 and no rotation.
    void clearMatrix3D();

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) {
        if (!(ct == colorTransform_)) colorTransform_ = ct, invalidateArea();
    }

    // Pointer input: an object with mouseEnabled false is transparent to hits.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // A hand cursor while the pointer is over this object (or a child of it).
    bool useHandCursor() const { return handCursor_; }
    void setUseHandCursor(bool v) { handCursor_ = v; }

    // Another display object (anywhere in the list, or nowhere) whose drawn shape
    // clips this one. A mask is not drawn itself and takes no pointer input.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    // The object this one masks, or nullptr.
    DisplayObject* maskedObject() const { return maskOf_; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or nullptr when it is off the stage.
    Stage* stage() const { return stage_; }
    bool isOnStage() const { return stage_ != nullptr; }

    // Plain drawings (shapes, bitmaps) are never pointer targets themselves: a
    // hit on one belongs to its parent.
    virtual bool isInteractive() const { return true; }

    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

    // Drawing, bounds and hit testing of the object's own content (not its
    // children), in its local space. Leaves with content override these.
    virtual void renderContent(RenderContext&) const {}
    virtual std::optional<Rect> contentBounds() const { return std::nullopt; }
    virtual bool hitTestContent(Point /*local*/) const { return false; }
    // Vector content, when that is all the object draws itself (masks made of
    // vector shapes clip by their outline, without an off-screen pass).
    virtual const Graphics* vectorContent() const { return nullptr; }
    // A local rectangle that the object's own content paints fully opaque, when
    // there is one: what lies beneath it need not be drawn again when it changes.
    virtual std::optional<Rect> opaqueContentBounds() const { return std::nullopt; }

protected:
    EventDispatcher* eventParent() const override;

    // For the frame renderer: the object's own drawing changed (a leaf's content),
    // or only where and how it shows (place, opacity, visibility, colour).
    void invalidateContent() { invalidate(true); }
    void invalidateArea() { invalidate(false); }

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class Graphics;
    friend struct RenderAccess;

    void invalidate(bool content);
    // Something in the subtree changed: the ancestors (and a masked object) learn it.
    void invalidateBelow();
    void propagateUp();
    void changeArea(double& field, double v) {
        if (!(field == v)) field = v, invalidateArea();
    }

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool handCursor_ = false;
    ColorTransform colorTransform_;
    double rotationY_ = 0;
    bool is3D_ = false;
    double fov_ = 55;
    Point projectionCentre_{512, 384};

    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOf_ = nullptr;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    // Whether this object has announced its arrival on stage_ (and owes a removal).
    bool announced_ = false;
    mutable bool nonFiniteLogged_ = false;
    mutable RenderState render_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace vp
