/*
 * Brings in a slot's movies from the cache or the asset host and reports the outcome through the
 * callbacks. load picks the way: a regular file goes to readCached, which falls back to download
 * when the file does not load, and a download bound for the cache writes its file before it
 * reports. The asynchronous callbacks hold a weak owner token and check it before they touch
 * `this`, so a destroyed loader stays silent.
 */
#include "view/slots/SlotMovieLoader.h"

#include "platform/io/Files.h"

namespace velmar {

SlotMovieLoader::SlotMovieLoader(SlotMovieCache cache, std::string assetBaseUrl, Callbacks callbacks)
    : cache_(std::move(cache)), base_(std::move(assetBaseUrl)), callbacks_(std::move(callbacks)) {}

SlotMovieLoader::~SlotMovieLoader() {
    owner_.revoke();  // the cancels below must not reach the callbacks
    tasks_.cancelAll();
    movies_.cancelAll();
    http_.cancelAll();
}

void SlotMovieLoader::load(SlotMovieKind kind, const std::string& path) {
    using Kind = SlotMovieCache::Entry::Kind;
    const auto entry = cache_.entryFor(path);
    switch (entry.kind) {
    case Kind::Refused: {
        const auto alive = owner_.weak();
        const std::string reason = "the movie path \"" + path + "\" names a folder of the cache";
        // Putting the failure off keeps the callback from running inside load, while the caller
        // may still be starting the other movies. The reason is captured by value because `path`
        // is only a reference.
        tasks_.callLater(0, [this, alive, kind, reason] {
            if (!alive.expired()) failed(kind, reason);
        });
        return;
    }
    case Kind::MemoryOnly:
        logger_.error("refused cache path for {}: the movie is kept in memory only", path);
        download(kind, path, std::nullopt);
        return;
    case Kind::File:
        logger_.info("{} {}", entry.file.string(), base_ + path);
        if (vp::files::isRegularFile(entry.file)) {
            readCached(kind, path, entry.file);
        } else {
            // A movie cached as the file "slots/a" would otherwise keep "slots/a/b" from getting
            // its folder.
            cache_.clearWayTo(entry.file);
            download(kind, path, entry.file);
        }
        return;
    }
}

void SlotMovieLoader::readCached(SlotMovieKind kind, std::string path, std::filesystem::path file) {
    const auto alive = owner_.weak();
    movies_.loadFile(file, [this, alive, kind, path, file](const vp::MovieLoadResult& result) {
        if (alive.expired()) return;
        if (result.ok()) {
            result.movie->prepare(roleOf(kind));
            arrived(kind, result.movie);
            return;
        }
        // A cut or damaged file would fail at every opening: drop it and fetch the movie again.
        logger_.error("cached movie {} failed to load ({}); downloading it again", file.string(), result.error);
        // The file goes before the new download starts, so if that download fails the next opening
        // finds no file and downloads as well. download does not come back here, so a damaged file
        // cannot cause a loop.
        vp::files::removeFile(file);
        download(kind, path, file);
    });
}

void SlotMovieLoader::download(SlotMovieKind kind, std::string path, std::optional<std::filesystem::path> file) {
    const auto alive = owner_.weak();
    vp::MovieLoader::Progress progress;
    if (kind == SlotMovieKind::Assets && callbacks_.progress) {
        progress = [this, alive](std::uint64_t loaded, std::uint64_t total) {
            if (alive.expired()) return;
            // A total of 0 gives 0 percent instead of a division by zero; 3 of 8 bytes is 37.5 and
            // is cut to 37.
            const int percent =
                total == 0 ? 0 : static_cast<int>(static_cast<double>(loaded) / static_cast<double>(total) * 100.0);
            callbacks_.progress(percent);
        };
    }
    const std::string url = base_ + path;
    movies_.loadUrl(
        url,
        [this, alive, kind, url, file = std::move(file)](const vp::MovieLoadResult& result) {
            if (alive.expired()) return;
            if (!result.ok()) {
                failed(kind, result.error);
                return;
            }
            // Called here as in readCached, so prepare has been given the movie's role before
            // movieIn sees it, whichever way the movie came.
            result.movie->prepare(roleOf(kind));
            if (!file) {
                arrived(kind, result.movie);
                return;
            }
            // The write finishes after this callback has returned, so it takes its own movie
            // pointer and a copy of the bytes instead of relying on `result`.
            auto movie = result.movie;
            tasks_.adopt(vp::files::writeFileAsync(
                *file, std::string(result.bytes.begin(), result.bytes.end()),
                [this, alive, kind, movie, target = *file](bool ok, const std::string& writeError) {
                    if (alive.expired()) return;
                    if (!ok) {
                        // The movie is in memory: the slot still opens; the next opening downloads again.
                        logger_.error("could not write the cache file {}: {}", target.string(), writeError);
                        // Whatever a failed write left behind would be taken for a cached movie by
                        // the next load.
                        vp::files::removeFile(target);
                    }
                    arrived(kind, movie);
                }));
        },
        std::move(progress));
}

void SlotMovieLoader::arrived(SlotMovieKind kind, SlotMovieRoot root) {
    if (callbacks_.movieIn) callbacks_.movieIn(kind, std::move(root));
}

void SlotMovieLoader::failed(SlotMovieKind kind, const std::string& reason) {
    if (callbacks_.failed) callbacks_.failed(kind, reason);
}

}  // namespace velmar
