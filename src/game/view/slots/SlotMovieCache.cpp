/*
 * Maps a movie's server path to a place in the device's cache folder, decides whether it may be a
 * cache file at all, and empties or seeds that folder at start-up. A path goes through
 * localAssetUrl, then the checks of entryFor, then resolvePath, which keeps it inside the cache
 * folder. The object holds nothing but its folders, so answers come from the disk at the moment of
 * the call.
 */
#include "view/slots/SlotMovieCache.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace velmar {

namespace fs = std::filesystem;

namespace {
const vp::Logger& logger() {
    static vp::Logger l("ApplicationMediator");
    return l;
}
}  // namespace

SlotMovieCache::Folders SlotMovieCache::Folders::current() {
    return {vp::files::cacheDir(), vp::files::storageDir(), vp::files::packageDir()};
}

// "v7/fruit/a.bin" gives "slots/fruit/a.bin", since the substring keeps its slash; "v7" alone has
// no slash and stays as it is.
std::string SlotMovieCache::localAssetUrl(std::string_view url) {
    if (!url.empty() && url.front() == 'v') {
        const auto slash = url.find('/');
        if (slash != std::string_view::npos) return "slots" + std::string(url.substr(slash));
    }
    return std::string(url);
}

std::optional<fs::path> SlotMovieCache::resolvePath(std::string_view resource) const {
    if (resource.empty()) return folders_.cache;
    return vp::files::safeJoin(folders_.cache, resource);
}

SlotMovieCache::Entry SlotMovieCache::entryFor(std::string_view url) const {
    using Kind = Entry::Kind;
    // Trailing slashes go first, so that "v7/" ends up as "slots" and meets the folder check below
    // instead of passing it as "slots/".
    std::string local = localAssetUrl(url);
    while (!local.empty() && local.back() == '/') local.pop_back();
    if (local.empty()) return {Kind::Refused, {}};
    // Without a slash, find gives npos and `first` is the whole path. "slots" is refused only as a
    // whole, because movies lie inside it; the other two are refused with everything below them.
    const std::string_view first = std::string_view(local).substr(0, local.find('/'));
    // The movie cache's own folder, the picture cache and the seed's half-made copy.
    if (local == kMovieFolder || first == kPictureFolder || first == kSeedFolder) return {Kind::Refused, {}};
    auto file = resolvePath(local);
    if (!file) return {Kind::MemoryOnly, {}};
    if (vp::files::exists(*file) && !vp::files::isRegularFile(*file)) return {Kind::Refused, {}};
    return {Kind::File, *file};
}

void SlotMovieCache::clearWayTo(const fs::path& file) const {
    const fs::path rel = file.lexically_relative(folders_.cache);
    if (rel.empty() || *rel.begin() == "..") return;
    fs::path at = folders_.cache;
    // The walk stops before the last part, the file itself: for "slots/a/b.bin" it looks at
    // "slots" and "slots/a". A missing part ends it, as nothing can exist below that.
    for (auto it = rel.begin(); std::next(it) != rel.end(); ++it) {
        at /= *it;
        if (!vp::files::exists(at)) return;
        if (vp::files::isFolder(at)) continue;
        logger().error("{} stands where a folder of the movie cache belongs; deleting it", at.string());
        vp::files::removeFile(at);
        return;
    }
}

void SlotMovieCache::copyResourcesFromBundle(bool versionChanged) const {
    const fs::path slots = folders_.cache / kMovieFolder;
    if (versionChanged) {
        for (const fs::path& p : {slots, folders_.cache / kPictureFolder, folders_.storage / kMovieFolder}) {
            std::string error;
            if (vp::files::exists(p) && !vp::files::removeAll(p, &error))
                logger().error("could not delete {}: {}", p.string(), error);
        }
    }
    if (vp::files::exists(slots) && !vp::files::isFolder(slots)) {
        // Something that is not the cache folder sits under its name: it would block every write.
        logger().error("{} is not a folder; deleting it", slots.string());
        vp::files::removeFile(slots);
    }
    // A folder still here, even one whose deletion failed above, is kept and not seeded over.
    if (vp::files::exists(slots)) return;
    const fs::path offline = folders_.package / "offline";
    if (!vp::files::isFolder(offline)) return;
    // A device always has its cache folder; a desktop may not have made it yet.
    if (!vp::files::createFolders(folders_.cache)) return;

    const fs::path partial = folders_.cache / kSeedFolder;
    std::string error;
    // A copy left by a cut run is removed first; if that fails, nothing is copied on top of it.
    bool ok = vp::files::removeAll(partial, &error) && vp::files::copyFolder(offline / "slots", partial, &error);
    if (ok) {
        std::error_code ec;
        fs::rename(partial, slots, ec);
        if (ec) ok = false, error = ec.message();
    }
    if (!ok) {
        vp::files::removeAll(partial);
        logger().error("{}", vp::json::write(vp::Json{{"error", "seed copy failed"}, {"message", error}}));
    }
}

}  // namespace velmar
