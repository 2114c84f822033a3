// libFuzzer entry for the movie parser: any bytes must give a movie or an error.
#include <cstddef>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "platform/movie/MovieFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto r = vp::movie::parseMovie(data, size, "fuzz");
    if (!r && r.error.empty()) __builtin_trap();
    return 0;
}
