#pragma once

#include "framework/display/image/LocalImageCacheInterface.h"

namespace velmar {

// The web build stores nothing; its creation still makes the download queue.
class LocalImageCacheWeb : public LocalImageCacheInterface {
public:
    LocalImageCacheWeb();
    std::optional<std::string> getLocalImageURL(const std::string&) override { return std::nullopt; }
    void addImage(const vp::ImagePtr&, const std::string&, const std::string&) override {}
    void forgetImage(const std::string&) override {}
};

}  // namespace velmar
