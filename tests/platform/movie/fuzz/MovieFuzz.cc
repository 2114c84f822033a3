// Fuzz entry for movies: any bytes must give a movie or an error, and a movie that
// parses must build: its root, every named clip, a fresh instance of every symbol,
// stepped through its frames, and the preparation after loading.
#include <cstddef>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/movie/Movie.h"
#include "platform/movie/MovieFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vp::Log::setLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vp::ManualLoop loop;
    auto r = vp::movie::parseMovie(data, size, "fuzz");
    if (!r) {
        if (r.error.empty()) __builtin_trap();
        return 0;
    }
    vp::Movie movie(r.movie, "fuzz");
    auto root = movie.root();
    if (const auto* rootSymbol = r.movie->find(r.movie->root))
        for (const auto& [name, id] : rootSymbol->clip.names) movie.named(name);
    movie.prepare(vp::MovieRole::Assets);
    int frames = 0;
    for (const auto& [id, symbol] : r.movie->symbols) {
        auto object = movie.instantiate(id);
        if (auto clip = std::dynamic_pointer_cast<vp::MovieClip>(object)) {
            for (int f = 0; f <= clip->totalFrames() && frames < 2000; ++f, ++frames) clip->nextFrame();
            clip->gotoAndStop("missing label");
        }
    }
    loop.frames(2);
    return 0;
}
