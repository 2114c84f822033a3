#pragma once

#include <memory>

#include "platform/display/Stage.h"
#if __has_include("model/AppResizeModel.h")
#include "model/AppResizeModel.h"
#define VELMAR_HAS_RESIZE_MODEL 1
#endif

namespace velmar {

// The area that covers the whole screen, letterbox included, in stage units: the
// one of AppResizeModel, or the stage itself before that model exists.
struct ScreenArea {
    double x = 0, y = 0, width = 0, height = 0;
};

namespace detail {
template <class T>
T* areaModel(T* p) { return p; }
template <class T>
T* areaModel(T& r) { return &r; }
template <class T>
T* areaModel(const std::shared_ptr<T>& p) { return p.get(); }
}  // namespace detail

inline ScreenArea screenArea(const vp::Stage& stage) {
#ifdef VELMAR_HAS_RESIZE_MODEL
    if (auto* m = detail::areaModel(AppResizeModel::instance()))
        return {m->getShiftX(), m->getShiftY(), m->getMaxWidth(), m->getMaxHeight()};
#endif
    return {0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
}

}  // namespace velmar
