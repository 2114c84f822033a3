#pragma once

#include <optional>
#include <string>

#include "platform/media/Image.h"

namespace velmar {

// The device picture cache behind LocalImageCache: one binding per build.
class LocalImageCacheInterface {
public:
    virtual ~LocalImageCacheInterface() = default;
    // The stored file of the key, or none.
    virtual std::optional<std::string> getLocalImageURL(const std::string& key) = 0;
    // Stores a loaded picture (later, in the background).
    virtual void addImage(const vp::ImagePtr& picture, const std::string& url, const std::string& key) = 0;
    // Drops the stored file of the key: it failed to decode.
    virtual void forgetImage(const std::string& key) = 0;
};

}  // namespace velmar
