#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/DisplayObject.h"
#include "platform/media/Image.h"

namespace vt {

// Renders `root` (as seen in its parent's space) into a w x h frame over `background`.
vp::Image renderScene(const vp::DisplayObject& root, int w, int h, std::uint32_t background = 0xFF202020u);

// Compares `frame` with tests/data/golden/<name>.png: every channel of every
// pixel within `tolerance`. On a mismatch the actual frame and a difference
// picture go to VELMAR_TEST_OUTPUT_DIR. A missing golden fails, unless
// VELMAR_UPDATE_GOLDEN=1, which writes it.
::testing::AssertionResult matchesGolden(const vp::Image& frame, const std::string& name, int tolerance = 2);

// Writes `frame` to VELMAR_TEST_OUTPUT_DIR/<name>.png, for a person to look at;
// whether it was written.
bool keepForReview(const vp::Image& frame, const std::string& name);

}  // namespace vt
