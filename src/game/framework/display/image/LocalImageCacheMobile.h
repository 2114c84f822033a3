#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/OwnerToken.h"
#include "framework/display/image/LocalImageCacheInterface.h"
#include "platform/core/Scheduler.h"

namespace velmar {

// The device picture cache: "cached_images/<md5 of the URL>.png" in the cache folder.
// Pictures are written one at a time, the most recently asked-for first, each 1 to
// 2 s after the previous write ended; every write is atomic.
class LocalImageCacheMobile : public LocalImageCacheInterface {
public:
    static constexpr const char* FOLDER = "cached_images";

    // `root`: the cache folder (the platform's by default). `random`: [0, 1) for the save delay.
    explicit LocalImageCacheMobile(std::optional<std::filesystem::path> root = std::nullopt,
                                   std::function<double()> random = {});
    ~LocalImageCacheMobile() override;

    std::optional<std::string> getLocalImageURL(const std::string& key) override;
    void addImage(const vp::ImagePtr& picture, const std::string& url, const std::string& key) override;
    void forgetImage(const std::string& key) override;

    std::filesystem::path fileFor(const std::string& key) const;
    std::size_t pendingSaves() const { return saveQueue_.size(); }
    bool saving() const { return current_.has_value(); }

private:
    struct SaveItem {
        std::filesystem::path file;
        vp::ImagePtr picture;
    };
    void saveStep();
    void write();
    void finished();

    std::filesystem::path folder_;
    std::function<double()> random_;
    std::optional<SaveItem> current_;
    std::vector<SaveItem> saveQueue_;
    vp::TaskScope tasks_;
    vp::OwnerToken owner_;  // last
};

}  // namespace velmar
