#include "view/StageMetrics.h"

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
    return m;
}

}  // namespace velmar
