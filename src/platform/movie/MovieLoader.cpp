#include "platform/movie/MovieLoader.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/movie/MovieFile.h"

namespace vp {

namespace {
const Logger& log() {
    static Logger l("MovieLoader");
    return l;
}

bool readAll(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return false;
    }
    if (size > movie::Limits{}.maxFileBytes) {
        error = file.string() + " is too large for a movie";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(std::size_t(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

// What a load makes off the loop's thread: plain data only.
struct Prepared {
    std::string name;
    std::vector<std::uint8_t> bytes;
    movie::MovieDataPtr data;
    movie::DecodedPixels pixels;
    std::string error;
};

// Whether the pictures the root shows are decoded with the parse (off the loop)
// or when each is first shown.
enum class Pixels { OnFirstShow, Ahead };

Prepared prepare(std::vector<std::uint8_t> bytes, std::string name, Pixels pixels) {
    Prepared r;
    r.name = std::move(name);
    r.bytes = std::move(bytes);
    auto parsed = movie::parseMovie(r.bytes, r.name);
    if (!parsed) {
        r.error = r.name + ": " + parsed.error;
        return r;
    }
    r.data = parsed.movie;
    if (pixels == Pixels::OnFirstShow) return r;
    // One movie's pictures at a time: the decoder's buffers are two or three times
    // a picture's size, and loads started together would hold them all at once.
    static std::mutex decoding;
    std::lock_guard lock(decoding);
    r.pixels = movie::decodeRootPixels(*r.data, r.name);
    return r;
}

Prepared readFile(const std::filesystem::path& file, Pixels pixels) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readAll(file, bytes, error)) {
        log().error("{}", Log::escaped(error));
        Prepared r;
        r.name = file.string();
        r.error = std::move(error);
        return r;
    }
    return prepare(std::move(bytes), file.string(), pixels);
}

MovieLoadResult fromPrepared(Prepared read) {
    MovieLoadResult r;
    if (read.data) r.movie = std::make_shared<Movie>(std::move(read.data), read.name, std::move(read.pixels));
    r.bytes = std::move(read.bytes);
    r.error = std::move(read.error);
    return r;
}
}  // namespace

MovieLoader::MovieLoader(HttpClient* http) : http_(http) {}

MovieLoader::~MovieLoader() { cancelAll(); }

MovieLoadResult MovieLoader::fromBytes(std::vector<std::uint8_t> bytes, const std::string& name) {
    return fromPrepared(prepare(std::move(bytes), name, Pixels::OnFirstShow));
}

MovieLoadResult MovieLoader::fromFile(const std::filesystem::path& file) {
    return fromPrepared(readFile(file, Pixels::OnFirstShow));
}

void MovieLoader::finish(LoadId id, MovieLoadResult result, const Done& done) {
    if (!loads_.erase(id)) return;
    if (done) done(result);
}

MovieLoader::LoadId MovieLoader::loadBytes(std::vector<std::uint8_t> bytes, std::string name, Done done) {
    LoadId id = next_++;
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    loads_[id].task = tasks_.callLater(0, [this, id, shared, name = std::move(name), done = std::move(done)] {
        finish(id, fromBytes(std::move(*shared), name), done);
    });
    return id;
}

MovieLoader::LoadId MovieLoader::loadFile(const std::filesystem::path& file, Done done) {
    LoadId id = next_++;
    loads_[id];
    completeOffLoop(id, [file] { return readFile(file, Pixels::Ahead); }, std::move(done));
    return id;
}

// The movie is read, parsed and its root's bitmaps decoded on a thread of its
// own, so that a frame of the loop never waits for the disk, the parser or the
// PNG decoder: all three make plain data, never a display object. The thread
// yields to the loop on a shared core. A frame task takes the result on the UI
// thread and makes the movie; a cancelled load drops it unseen when the thread ends.
template <class Work>
void MovieLoader::completeOffLoop(LoadId id, Work work, Done done) {
    struct Job {
        std::mutex mutex;
        bool ready = false;
        Prepared prepared;
    };
    auto job = std::make_shared<Job>();
    std::thread([job, work = std::move(work)]() mutable {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        Prepared r = work();
        std::lock_guard lock(job->mutex);
        job->prepared = std::move(r);
        job->ready = true;
    }).detach();
    loads_[id].task = tasks_.onFrame(FramePhase::Network, [this, id, job, done = std::move(done)] {
        // One such load completes per frame: what its owner builds from it then
        // lands in frames of its own.
        const double now = Scheduler::instance().now();
        if (lastOffLoopDone_ == now) return;
        Prepared prepared;
        {
            std::lock_guard lock(job->mutex);
            if (!job->ready) return;
            prepared = std::move(job->prepared);
        }
        lastOffLoopDone_ = now;
        Done d = done;  // the task ends itself here: nothing of it is used after
        if (auto it = loads_.find(id); it != loads_.end()) it->second.task.cancel();
        finish(id, fromPrepared(std::move(prepared)), d);
    });
}

MovieLoader::LoadId MovieLoader::loadUrl(const std::string& url, Done done, Progress progress) {
    LoadId id = next_++;
    loads_[id];
    if (!http_) {
        loads_[id].task = tasks_.callLater(0, [this, id, url, done = std::move(done)] {
            MovieLoadResult r;
            r.error = url + ": no HTTP client";
            log().error("{}", Log::escaped(r.error));
            finish(id, std::move(r), done);
        });
        return id;
    }
    HttpRequest req = HttpRequest::download(url);
    req.maxBytes = movie::Limits{}.maxFileBytes;
    // The client reports in a later turn and never after cancel(), which our destructor calls.
    loads_[id].transfer = http_->start(
        std::move(req),
        [this, id, url, done = std::move(done)](const HttpResult& res) {
            if (!res.ok) {
                MovieLoadResult r;
                r.error = url + ": download failed: " + (res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
                log().error("{}", Log::escaped(r.error));
                finish(id, std::move(r), done);
                return;
            }
            if (auto it = loads_.find(id); it != loads_.end()) it->second.transfer = 0;  // nothing left to cancel there
            completeOffLoop(
                id, [bytes = std::vector<std::uint8_t>(res.body.begin(), res.body.end()), url]() mutable {
                    return prepare(std::move(bytes), url, Pixels::Ahead);
                },
                done);
        },
        [progress = std::move(progress)](std::uint64_t loaded, std::uint64_t total) {
            if (progress) progress(loaded, total);
        });
    return id;
}

void MovieLoader::cancel(LoadId id) {
    auto it = loads_.find(id);
    if (it == loads_.end()) return;
    it->second.task.cancel();
    if (it->second.transfer && http_) http_->cancel(it->second.transfer);
    loads_.erase(it);
}

void MovieLoader::cancelAll() {
    while (!loads_.empty()) cancel(loads_.begin()->first);
}

}  // namespace vp
