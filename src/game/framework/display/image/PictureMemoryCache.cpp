/*
 * Finds pictures through a hash index into a list ordered by use, with a running total of their
 * bytes. The list, the index and the total must change together, since evict relies on all three.
 */
#include "framework/display/image/PictureMemoryCache.h"

namespace velmar {

vp::ImagePtr PictureMemoryCache::get(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator that the index holds.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->picture;
}

vp::ImagePtr PictureMemoryCache::peek(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second->picture;
}

void PictureMemoryCache::put(const std::string& key, vp::ImagePtr picture) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    if (!picture) return;
    const std::size_t size = bytesOf(*picture);
    // Any older picture under this key is already gone by now, even when the new one is refused.
    if (size > maxBytes_) return;
    order_.push_front({key, std::move(picture), size});
    index_[key] = order_.begin();
    bytes_ += size;
    evict();
}

void PictureMemoryCache::clear() {
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

void PictureMemoryCache::setMaxBytes(std::size_t maxBytes) {
    maxBytes_ = maxBytes;
    evict();
}

void PictureMemoryCache::evict() {
    while (bytes_ > maxBytes_ && !order_.empty()) {
        bytes_ -= order_.back().bytes;
        // The index entry goes first, because the key is read from the node that pop_back
        // destroys.
        index_.erase(order_.back().key);
        order_.pop_back();
    }
}

}  // namespace velmar
