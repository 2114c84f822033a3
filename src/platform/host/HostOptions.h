#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vp {

// An option of the application's own, parsed and listed with the host's.
struct AppOption {
    std::string name;   // "--demo"
    std::string value;  // how its value is written in the usage, e.g. "slot[:NAME]"
    std::string help;   // what it does, one line
    // Takes the option's value: "" when it is accepted, otherwise what is wrong with it.
    std::function<std::string(const std::string& value)> accept;
};

// Command line of the executable.
struct HostOptions {
    bool help = false;        // --help: print the usage and stop
    bool headless = false;    // no window; frames still paced on the real clock
    double seconds = 0;       // quit after this long (0: run until closed)
    std::string screenshot;   // write the last frame here as PNG
    int width = 1024, height = 768;  // initial window size

    // --help, --headless, --seconds N, --screenshot FILE, --size WxH and the
    // application's options. An unknown option, a missing or bad value gives nullopt
    // and, in `error`, a message that names the option and the value.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error,
                                            const std::vector<AppOption>& appOptions = {});
    // Every option, one a line, for --help and after an error.
    static std::string usage(const std::string& program, const std::vector<AppOption>& appOptions = {});
};

}  // namespace vp
