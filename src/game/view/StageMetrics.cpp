#include "view/StageMetrics.h"

#include "utils/AppResizeModel.h"
#include "platform/display/Stage.h"

namespace velmar {

StageMetrics StageMetrics::of(const vp::Stage* stage) {
    StageMetrics m;
    if (stage) {
        m.width = stage->stageWidth();
        m.height = stage->stageHeight();
    }
    m.coverWidth = m.width;
    m.coverHeight = m.height;
    // The covering area of the stage policy, letterbox included, once it is chosen.
    if (const auto* resize = AppResizeModel::instance(); resize && resize->getMaxWidth() > 0) {
        m.shiftX = resize->getShiftX();
        m.shiftY = resize->getShiftY();
        m.coverWidth = resize->getMaxWidth();
        m.coverHeight = resize->getMaxHeight();
    }
    return m;
}

}  // namespace velmar
