#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/movie/ClipLibrary.h"
#include "velmar/BuildSettings.h"

namespace vt {

// Loads the generated clip library for the life of the object; `loaded()` is false
// (and the test should skip) when the art has not been generated.
class GeneratedLibrary {
public:
    GeneratedLibrary() {
        const auto file = std::filesystem::path(velmar::build::kBuildPackageDir) / "library.vsm";
        loaded_ = std::filesystem::exists(file) && vp::ClipLibrary::instance().loadFile(file).empty();
    }
    ~GeneratedLibrary() { vp::ClipLibrary::instance().clear(); }
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace vt
