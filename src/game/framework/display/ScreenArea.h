#pragma once

#include "platform/display/Stage.h"
#include "utils/AppResizeModel.h"

namespace velmar {

// The area that covers the whole screen, letterbox included, in stage units: the
// one of AppResizeModel, or the stage itself when no such model was made (tests).
struct ScreenArea {
    double x = 0, y = 0, width = 0, height = 0;
};

inline ScreenArea screenArea(const vp::Stage& stage) {
    if (auto* m = AppResizeModel::instance()) return {m->getShiftX(), m->getShiftY(), m->getMaxWidth(), m->getMaxHeight()};
    return {0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
}

}  // namespace velmar
