/*
 * Gives each test its own folder on disk and swaps the process-wide settings for the life of an
 * object.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <atomic>


namespace vt {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    // Process id and counter keep names apart between parallel processes and within one.
    path_ = fs::path(VELMAR_TEST_OUTPUT_DIR) / "scratch" /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would terminate the program
    // from a destructor.
    fs::remove_all(path_, ec);
}

ScopedDeviceFolders::ScopedDeviceFolders(const fs::path& root) : saved_(vp::Settings::current()) {
    vp::Settings s = saved_;
    s.cacheDir = root / "cache";
    s.storageDir = root / "storage";
    s.packageDir = root / "package";
    vp::Settings::set(std::move(s));
}

ScopedDeviceFolders::~ScopedDeviceFolders() { vp::Settings::set(saved_); }

}  // namespace vt
