#pragma once

#include <filesystem>
#include <string>

#include "platform/io/Settings.h"

namespace vt {

// A fresh empty folder under the test output folder, deleted when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

// Points the device folders (cache, storage, package) of vp::Settings into `root`
// for the life of the object; restores the previous settings afterwards.
class ScopedDeviceFolders {
public:
    explicit ScopedDeviceFolders(const std::filesystem::path& root);
    ~ScopedDeviceFolders();

private:
    vp::Settings saved_;
};

}  // namespace vt
