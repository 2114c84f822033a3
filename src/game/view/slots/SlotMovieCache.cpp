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

void SlotMovieCache::copyResourcesFromBundle(bool versionChanged) const {
    const fs::path slots = folders_.cache / "slots";
    if (versionChanged) {
        for (const fs::path& p : {slots, folders_.cache / "cached_images", folders_.storage / "slots"}) {
            std::string error;
            if (vp::files::exists(p) && !vp::files::removeAll(p, &error))
                logger().error("could not delete {}: {}", p.string(), error);
        }
    }
    if (vp::files::exists(slots)) return;
    const fs::path offline = folders_.package / "offline";
    if (!vp::files::isFolder(offline)) return;
    // A device always has its cache folder; a desktop may not have made it yet.
    if (!vp::files::createFolders(folders_.cache)) return;

    const fs::path partial = folders_.cache / "slots.partial";
    std::string error;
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
