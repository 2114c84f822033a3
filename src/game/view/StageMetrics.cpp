#include "view/StageMetrics.h"

#include "platform/display/Stage.h"

namespace velmar {

StageMetrics StageMetrics::of(const vp::Stage*) {
    StageMetrics m;
    m.width = m.coverWidth = vp::Stage::kAuthoredWidth;
    m.height = m.coverHeight = vp::Stage::kAuthoredHeight;
    return m;
}

}  // namespace velmar
