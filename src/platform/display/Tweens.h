#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "platform/core/Tween.h"
#include "platform/display/DisplayObject.h"

namespace vp {

// The display properties a tween can animate.
enum class Prop { X, Y, Alpha, ScaleX, ScaleY, Rotation, RotationY };

struct PropValue {
    Prop prop;
    double value;
};

// Tweens display properties to the given values over `seconds`:
//   vp::tween(*obj, 0.3, {{vp::Prop::Alpha, 0}, {vp::Prop::X, 100}}, vp::Ease::QuadOut, onComplete);
// The object is held weakly (it must be owned by a shared_ptr). See Tweener for
// the takeover of properties, zero-length tweens and dead targets.
[[nodiscard]] TweenHandle tween(DisplayObject& obj, double seconds, std::initializer_list<PropValue> values, Ease ease = Ease::QuadOut,
                  std::function<void()> onComplete = {}, double delay = 0);
// From the given values to the current ones; the start values show at once.
[[nodiscard]] TweenHandle tweenFrom(DisplayObject& obj, double seconds, std::initializer_list<PropValue> values,
                      Ease ease = Ease::QuadOut, std::function<void()> onComplete = {}, double delay = 0);
// Stops every tween of the object where it is, without completions.
void killTweensOf(DisplayObject& obj);
bool isTweening(DisplayObject& obj);

template <class T, class = std::enable_if_t<std::is_base_of_v<DisplayObject, T>>>
[[nodiscard]] TweenHandle tween(const std::shared_ptr<T>& obj, double seconds, std::initializer_list<PropValue> values,
                  Ease ease = Ease::QuadOut, std::function<void()> onComplete = {}, double delay = 0) {
    return tween(static_cast<DisplayObject&>(*obj), seconds, values, ease, std::move(onComplete), delay);
}
template <class T, class = std::enable_if_t<std::is_base_of_v<DisplayObject, T>>>
[[nodiscard]] TweenHandle tweenFrom(const std::shared_ptr<T>& obj, double seconds, std::initializer_list<PropValue> values,
                      Ease ease = Ease::QuadOut, std::function<void()> onComplete = {}, double delay = 0) {
    return tweenFrom(static_cast<DisplayObject&>(*obj), seconds, values, ease, std::move(onComplete), delay);
}

// The tween property behind a display property (for Tweener::start with options).
TweenProperty tweenProperty(Prop p);
// The tween target of a display object.
TweenTarget tweenTarget(DisplayObject& obj);

}  // namespace vp
