#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/display/image/LocalImageCacheInterface.h"

namespace vp {
class Injector;
}

namespace velmar {

// The static way in to the device picture cache. The injector makes the facade
// with the build's binding as `cache`; the application mediator stores it as the
// `instance` before any picture loads.
class LocalImageCache {
public:
    void inject(vp::Injector& in);

    std::shared_ptr<LocalImageCacheInterface> cache;

    static std::shared_ptr<LocalImageCache> instance;

    // Without an instance (or a binding) nothing is stored and nothing is found.
    static std::optional<std::string> getLocalImageURL(const std::string& key);
    static void addImage(const vp::ImagePtr& picture, const std::string& url, const std::string& key);
    static void forgetImage(const std::string& key);
};

}  // namespace velmar
