#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/OwnerToken.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/movie/MovieLoader.h"
#include "platform/net/HttpClient.h"
#include "view/slots/SlotMovie.h"
#include "view/slots/SlotMovieCache.h"

namespace velmar {

// The three loads of one slot opening. Each movie comes from its cache file when
// there is one, otherwise from the asset host, and a download is written into the
// cache. A movie is "in" when its cache read completes, or, for a download, once
// its cache file is written (or the write failed: the movie is loaded anyway).
// A movie that cannot come in (a refused path, a failed download) is reported as
// failed, in a later turn of the loop. Destroying the loader abandons the opening:
// nothing of it completes afterwards.
class SlotMovieLoader {
public:
    struct Callbacks {
        std::function<void(SlotMovieKind, SlotMovieRoot)> movieIn;
        // Whole percent of the assets movie's download.
        std::function<void(int)> progress;
        std::function<void(SlotMovieKind, const std::string& reason)> failed;
    };

    // `assetBaseUrl`: "https:" + "//" + asset host + "/".
    SlotMovieLoader(SlotMovieCache cache, std::string assetBaseUrl, Callbacks callbacks);
    ~SlotMovieLoader();
    SlotMovieLoader(const SlotMovieLoader&) = delete;
    SlotMovieLoader& operator=(const SlotMovieLoader&) = delete;

    // Starts one movie's load from its path on the asset host.
    void load(SlotMovieKind kind, const std::string& path);

    vp::HttpClient& httpClient() { return http_; }

private:
    void readCached(SlotMovieKind kind, std::string path, std::filesystem::path file);
    void download(SlotMovieKind kind, std::string path, std::optional<std::filesystem::path> file);
    void arrived(SlotMovieKind kind, SlotMovieRoot root);
    void failed(SlotMovieKind kind, const std::string& reason);

    SlotMovieCache cache_;
    std::string base_;
    Callbacks callbacks_;
    vp::HttpClient http_;
    vp::MovieLoader movies_{&http_};
    vp::TaskScope tasks_;
    vp::Logger logger_{"ApplicationMediator"};
    vp::OwnerToken owner_;  // last

};

}  // namespace velmar
