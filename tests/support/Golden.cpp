/*
 * Renders a scene into an image and compares it, channel by channel, with a stored PNG. A missing
 * picture is a failure unless an environment variable asks for it to be written. On a mismatch the
 * actual image, and where sizes agree a map of the differing pixels, goes to the output folder for
 * a person to look at.
 */
#include "Golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

namespace vt {

vp::Image renderScene(const vp::DisplayObject& root, int w, int h, std::uint32_t background) {
    vp::Image frame(w, h, true, background);
    vp::Renderer::renderFrame(frame, root, vp::Matrix{}, background);
    return frame;
}

bool keepForReview(const vp::Image& frame, const std::string& name) {
    namespace fs = std::filesystem;
    // With an error code the call does not throw; if the folder cannot be made, writePng reports
    // the failure.
    std::error_code ec;
    fs::create_directories(VELMAR_TEST_OUTPUT_DIR, ec);
    return vp::writePng(frame, (fs::path(VELMAR_TEST_OUTPUT_DIR) / (name + ".png")).string());
}

::testing::AssertionResult matchesGolden(const vp::Image& frame, const std::string& name, int tolerance) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(VELMAR_TEST_DATA_DIR) / "golden" / (name + ".png");
    const fs::path outDir = VELMAR_TEST_OUTPUT_DIR;
    auto expected = vp::readPng(golden.string());
    if (!expected) {
        // Consulted only when no golden could be read, so an existing picture is never overwritten
        // here; to renew one, delete it first.
        const char* update = std::getenv("VELMAR_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            fs::create_directories(golden.parent_path());
            // If writing fails, control falls through to the failure below.
            if (vp::writePng(frame, golden.string())) return ::testing::AssertionSuccess() << "wrote " << golden;
        }
        return ::testing::AssertionFailure() << "no golden image " << golden
                                             << " (run with VELMAR_UPDATE_GOLDEN=1 to create it)";
    }
    std::string why;
    int bad = 0, worst = 0;
    vp::Image diff(frame.width, frame.height, true, 0xFF000000u);
    // Sizes are compared first because the loop uses one index for both images.
    if (expected->width != frame.width || expected->height != frame.height) {
        why = "size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + " differs from the golden's " +
              std::to_string(expected->width) + "x" + std::to_string(expected->height);
    } else {
        for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
            const std::uint32_t a = frame.pixels[i], b = expected->pixels[i];
            int d = 0;
            for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)));
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++bad;
                diff.pixels[i] = 0xFFFF0000u;
            } else if (d > 0) {
                // Dark yellow marks a difference within the tolerance, red one beyond it; equal
                // pixels stay black.
                diff.pixels[i] = 0xFF404000u;
            }
        }
        if (bad == 0) return ::testing::AssertionSuccess();
        why = std::to_string(bad) + " pixels differ by more than " + std::to_string(tolerance) + " (worst " +
              std::to_string(worst) + ")";
    }
    fs::create_directories(outDir);
    const fs::path actual = outDir / (name + ".actual.png"), diffPath = outDir / (name + ".diff.png");
    vp::writePng(frame, actual.string());
    // After a size mismatch bad is still 0, so no map is written.
    if (bad > 0) vp::writePng(diff, diffPath.string());
    return ::testing::AssertionFailure() << name << ": " << why << "; actual in " << actual;
}

}  // namespace vt
