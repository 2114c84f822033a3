#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"
#include "platform/net/HttpClient.h"

namespace vp {

struct MovieLoadResult {
    MoviePtr movie;                   // set on success
    std::vector<std::uint8_t> bytes;  // the movie's raw bytes (for the device cache)
    std::string error;                // why it failed
    bool ok() const { return movie != nullptr; }
};

// Loads movies from bytes, files or https URLs. Every load completes on the UI
// thread in a later turn of the loop, never inside the call; a cancelled load (or
// one whose loader is gone) never completes. A file, or a download once it is in,
// is parsed, and the bitmaps its root shows decoded, off the loop's thread, at a
// lower priority than the loop; its load completes in the first frame after that
// is done, and no two such loads of one loader complete in the same frame.
class MovieLoader {
public:
    using LoadId = std::uint64_t;
    using Done = std::function<void(const MovieLoadResult&)>;
    using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;

    // `http` serves URL loads and must outlive the loader; without it URL loads fail.
    explicit MovieLoader(HttpClient* http = nullptr);
    ~MovieLoader();
    MovieLoader(const MovieLoader&) = delete;
    MovieLoader& operator=(const MovieLoader&) = delete;

    LoadId loadBytes(std::vector<std::uint8_t> bytes, std::string name, Done done);
    LoadId loadFile(const std::filesystem::path& file, Done done);
    LoadId loadUrl(const std::string& url, Done done, Progress progress = {});
    void cancel(LoadId id);
    void cancelAll();
    bool active(LoadId id) const { return loads_.count(id) != 0; }

    // Synchronous forms, for start-up and tools.
    static MovieLoadResult fromBytes(std::vector<std::uint8_t> bytes, const std::string& name);
    static MovieLoadResult fromFile(const std::filesystem::path& file);

private:
    struct Load {
        TaskHandle task;
        TransferId transfer = 0;
    };
    void finish(LoadId id, MovieLoadResult result, const Done& done);
    template <class Work>
    void completeOffLoop(LoadId id, Work work, Done done);

    HttpClient* http_;
    LoadId next_ = 1;
    double lastOffLoopDone_ = -1;  // the loop time a load prepared off the loop last completed at
    std::map<LoadId, Load> loads_;
    TaskScope tasks_;
};

}  // namespace vp
