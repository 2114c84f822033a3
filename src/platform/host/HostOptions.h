#pragma once

#include <optional>
#include <string>

namespace vp {

// Command line of the executable.
struct HostOptions {
    bool headless = false;    // no window; frames still paced on the real clock
    double seconds = 0;       // quit after this long (0: run until closed)
    std::string screenshot;   // write the last frame here as PNG
    int width = 1024, height = 768;  // initial window size

    // --headless, --seconds N, --screenshot FILE, --size WxH. Unknown or malformed
    // options give nullopt and an explanation in `error`.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace vp
