#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/movie/Movie.h"
#include "platform/movie/MovieLoader.h"
#include "utils/AssetGetter.h"

namespace velmar::test {

// The generated movies of one slot, as the asset host serves them.
inline vp::MoviePtr loadSlotMovie(const std::string& slot, const std::string& kind) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(VELMAR_TEST_OUTPUT_DIR).parent_path() / "assets" / "v1" / slot / (kind + ".vsm");
    auto r = vp::MovieLoader::fromFile(file);
    EXPECT_TRUE(r.ok()) << file << ": " << r.error;
    return r.movie;
}

}  // namespace velmar::test
