#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/display/image/LocalImageCacheMobile.h"

namespace velmar {

// The device's movie cache: folder "slots" in the cache folder, emptied when the
// installed version changes and seeded from the package's "offline" folder.
class SlotMovieCache {
public:
    static constexpr const char* kMovieFolder = "slots";
    static constexpr const char* kPictureFolder = LocalImageCacheMobile::FOLDER;
    static constexpr const char* kSeedFolder = "slots.partial";  // the seed copy until it is whole

    struct Folders {
        std::filesystem::path cache;    // the device's cache folder
        std::filesystem::path storage;  // the application's storage folder
        std::filesystem::path package;  // the application's install folder
        static Folders current();       // from the settings of this run
    };

    explicit SlotMovieCache(Folders folders = Folders::current()) : folders_(std::move(folders)) {}

    // The cache path of a movie's path on the asset host: a leading folder whose name
    // begins with "v" becomes "slots"; any other path is kept.
    static std::string localAssetUrl(std::string_view url);
    // `resource` inside the cache folder (the folder itself for an empty one). The
    // resource comes from server data: a path that would leave the cache folder, or
    // that is no plain relative path, gives none (the movie is then kept in memory only).
    std::optional<std::filesystem::path> resolvePath(std::string_view resource) const;
    // The cache file of a movie path, or none when the path is refused.
    std::optional<std::filesystem::path> fileFor(std::string_view url) const { return resolvePath(localAssetUrl(url)); }

    // What the cache does with a movie's path. Only a file at the movie's own cache
    // path is ever read, replaced or deleted as a cache entry.
    struct Entry {
        enum class Kind {
            File,        // read from, or written to, `file`
            MemoryOnly,  // an unsafe path: the movie is downloaded and kept in memory only
            Refused,     // the path would be the cache folder, one of the cache's own
                         // folders or a folder in it, or lies in the picture cache: no movie
        };
        Kind kind = Kind::Refused;
        std::filesystem::path file;
    };
    Entry entryFor(std::string_view url) const;
    // Before `file` of an entry is written: a file that stands in the cache where one
    // of its folders belongs (the movie of another path) is deleted, so that it does
    // not block the write.
    void clearWayTo(const std::filesystem::path& file) const;

    // At start-up: on a version change delete the cache's "slots" and "cached_images"
    // and the storage's "slots"; then, when the cache holds no "slots", copy the
    // package's "offline/slots" in (making the cache folder when missing). The copy goes to a temporary folder renamed into
    // place when complete, so a cut copy never poses as a seeded cache.
    void copyResourcesFromBundle(bool versionChanged) const;

    const Folders& folders() const { return folders_; }

private:
    Folders folders_;
};

}  // namespace velmar
