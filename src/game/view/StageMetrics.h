#pragma once

namespace vp {
class Stage;
}

namespace velmar {

// The stage's size and the area that full-screen layers cover.
struct StageMetrics {
    double width = 1024;
    double height = 768;
    double shiftX = 0;
    double shiftY = 0;
    double coverWidth = 1024;
    double coverHeight = 768;
    static StageMetrics of(const vp::Stage* stage);
};

}  // namespace velmar
