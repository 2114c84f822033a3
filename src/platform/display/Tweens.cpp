/*
 * Adapts display objects to the type-erased Tweener: a Prop becomes a key with a getter and a
 * setter over void*, and an object becomes a TweenTarget. tween and tweenFrom both run through
 * start and differ only in the from flag. killTweensOf and isTweening build their target with the
 * same tweenTarget, so they address an object just as start did.
 */
#include "platform/display/Tweens.h"

#include <cassert>
#include <vector>

namespace vp {

namespace {

// A void* carries no type, so this cast is valid only if the pointer was a DisplayObject* when it
// was erased; tweenTarget hands over exactly that type.
DisplayObject& asObject(void* p) { return *static_cast<DisplayObject*>(p); }

TweenHandle start(DisplayObject& obj, double seconds, std::initializer_list<PropValue> values, Ease ease,
                  std::function<void()> onComplete, double delay, bool from) {
    std::vector<TweenValue> list;
    list.reserve(values.size());
    for (const auto& v : values) list.push_back({tweenProperty(v.prop), v.value});
    TweenOptions options;
    options.ease = ease;
    options.delay = delay;
    options.from = from;
    options.onComplete = std::move(onComplete);
    return Tweener::start(tweenTarget(obj), seconds, std::move(list), std::move(options));
}

}  // namespace

TweenProperty tweenProperty(Prop p) {
    const int key = static_cast<int>(p);
    switch (p) {
        case Prop::X:
            return {key, [](void* o) { return asObject(o).x(); }, [](void* o, double v) { asObject(o).setX(v); }};
        case Prop::Y:
            return {key, [](void* o) { return asObject(o).y(); }, [](void* o, double v) { asObject(o).setY(v); }};
        case Prop::Alpha:
            return {key, [](void* o) { return asObject(o).alpha(); }, [](void* o, double v) { asObject(o).setAlpha(v); }};
        case Prop::ScaleX:
            return {key, [](void* o) { return asObject(o).scaleX(); }, [](void* o, double v) { asObject(o).setScaleX(v); }};
        case Prop::ScaleY:
            return {key, [](void* o) { return asObject(o).scaleY(); }, [](void* o, double v) { asObject(o).setScaleY(v); }};
        case Prop::Rotation:
            return {key, [](void* o) { return asObject(o).rotation(); },
                    [](void* o, double v) { asObject(o).setRotation(v); }};
        case Prop::RotationY:
            return {key, [](void* o) { return asObject(o).rotationY(); },
                    [](void* o, double v) { asObject(o).setRotationY(v); }};
    }
    // The switch has no default label, so a compiler that checks enum switches can report a Prop
    // without accessors. Only a value outside the enum gets here.
    return {};
}

TweenTarget tweenTarget(DisplayObject& obj) {
    // Keyed by the DisplayObject address whatever the caller's pointer type.
    auto owned = obj.weak_from_this().lock();
    assert(owned && "display objects are made with std::make_shared");
    // With NDEBUG the assert is gone, and an object without a shared owner yields an empty target.
    if (!owned) return {};
    // The aliasing constructor shares the reference count of owned but stores &obj.
    return TweenTarget(std::shared_ptr<DisplayObject>(owned, &obj));
}

TweenHandle tween(DisplayObject& obj, double seconds, std::initializer_list<PropValue> values, Ease ease,
                  std::function<void()> onComplete, double delay) {
    return start(obj, seconds, values, ease, std::move(onComplete), delay, false);
}

TweenHandle tweenFrom(DisplayObject& obj, double seconds, std::initializer_list<PropValue> values, Ease ease,
                      std::function<void()> onComplete, double delay) {
    return start(obj, seconds, values, ease, std::move(onComplete), delay, true);
}

void killTweensOf(DisplayObject& obj) { Tweener::killTweensOf(tweenTarget(obj)); }

bool isTweening(DisplayObject& obj) { return Tweener::isTweening(tweenTarget(obj)); }

}  // namespace vp
