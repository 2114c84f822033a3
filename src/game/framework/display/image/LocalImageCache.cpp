/*
 * Forwards static calls to the cache binding held by the shared instance; when the instance or its
 * binding is null, lookups find nothing and the other calls do nothing. The binding comes from
 * inject, so that has to run first.
 */
#include "framework/display/image/LocalImageCache.h"

#include "platform/mvc/Injector.h"

namespace velmar {

std::shared_ptr<LocalImageCache> LocalImageCache::instance;

void LocalImageCache::inject(vp::Injector& in) { cache = in.get<LocalImageCacheInterface>(); }

std::optional<std::string> LocalImageCache::getLocalImageURL(const std::string& key) {
    if (!instance || !instance->cache) return std::nullopt;
    return instance->cache->getLocalImageURL(key);
}

void LocalImageCache::addImage(const vp::ImagePtr& picture, const std::string& url, const std::string& key) {
    if (instance && instance->cache) instance->cache->addImage(picture, url, key);
}

void LocalImageCache::forgetImage(const std::string& key) {
    if (instance && instance->cache) instance->cache->forgetImage(key);
}

}  // namespace velmar
