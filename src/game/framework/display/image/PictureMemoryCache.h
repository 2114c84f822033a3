#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/media/Image.h"

namespace velmar {

// The pictures shown during the run, by cache key, within a bound on their pixel
// bytes: the least recently used go first. A picture larger than the whole bound
// is not kept.
class PictureMemoryCache {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 64u << 20;

    explicit PictureMemoryCache(std::size_t maxBytes = DEFAULT_MAX_BYTES) : maxBytes_(maxBytes) {}

    // The picture under `key`, now the most recently used; none when absent.
    vp::ImagePtr get(const std::string& key);
    // The picture under `key` without touching its place.
    vp::ImagePtr peek(const std::string& key) const;
    void put(const std::string& key, vp::ImagePtr picture);
    void clear();

    std::size_t count(const std::string& key) const { return index_.count(key); }
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(std::size_t maxBytes);

    static std::size_t bytesOf(const vp::Image& picture) { return picture.pixels.size() * sizeof(std::uint32_t); }

private:
    struct Entry {
        std::string key;
        vp::ImagePtr picture;
        std::size_t bytes;
    };
    void evict();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace velmar
