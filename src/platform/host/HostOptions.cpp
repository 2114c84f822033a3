/*
 * Turns the command line into a HostOptions value and writes the matching usage text. Parsing
 * walks the arguments once from left to right, tries the host's own options first, looks anything
 * else up in the application's list and stops at the first error. The usage joins a fixed table of
 * host rows with the application's rows, so a new host option needs both a branch in the parser
 * and a row in the table.
 */
#include "platform/host/HostOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vp {

namespace {

struct Row {
    std::string name, value, help;
};

const Row kHostRows[] = {
    {"--help", "", "print this list and exit"},
    {"--headless", "", "run without a window (frames are still drawn, on the real clock)"},
    {"--seconds", "N", "quit after N seconds (0, the default: run until the window closes)"},
    {"--screenshot", "FILE.png", "write the last frame to FILE.png when the run ends"},
    {"--size", "WIDTHxHEIGHT", "initial window size, 64 to 8192 each (default 1024x768)"},
};

std::string badValue(const std::string& option, const std::string& value, const char* expected) {
    return "bad value '" + value + "' for " + option + ": expected " + expected;
}

}  // namespace

std::string HostOptions::usage(const std::string& program, const std::vector<AppOption>& appOptions) {
    std::vector<Row> rows(std::begin(kHostRows), std::end(kHostRows));
    for (const auto& o : appOptions) rows.push_back({o.name, o.value, o.help});
    std::size_t column = 0;
    // The extra 1 is the space between name and value. The longest host row, "--screenshot
    // FILE.png", gives 12 + 1 + 8 = 21, so help text starts after 2 + 21 + 2 = 25 characters
    // unless an application row is longer.
    for (const auto& r : rows) column = std::max(column, r.name.size() + (r.value.empty() ? 0 : r.value.size() + 1));
    std::string out = "usage: " + program + " [OPTION]...\n";
    for (const auto& r : rows) {
        std::string left = r.name + (r.value.empty() ? "" : " " + r.value);
        out += "  " + left + std::string(column - left.size() + 2, ' ') + r.help + "\n";
    }
    return out;
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error,
                                              const std::vector<AppOption>& appOptions) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        auto value = [&]() -> bool {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: "--screenshot --headless" names a
            // file "--headless". Advancing `i` keeps the loop from reading the value again as an
            // option.
            v = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value()) return std::nullopt;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            // An empty value also leaves `*end` at NUL, hence the test of `*v`. `*end` refuses
            // trailing text such as "5s", and isfinite refuses "inf" and "nan", which strtod
            // accepts.
            if (!*v || *end || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = badValue(a, v, "a number of seconds, 0 or more");
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value()) return std::nullopt;
            if (!*v) {
                error = badValue(a, v, "a file name");
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (a == "--size") {
            if (!value()) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // The %c is there to catch trailing text: "800x600" converts 2 items, "800x600px"
            // converts 3 and "800" only 1, so just the first passes.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = badValue(a, v, "WIDTHxHEIGHT, each from 64 to 8192");
                return std::nullopt;
            }
            o.width = w, o.height = h;
        } else {
            const AppOption* own = nullptr;
            for (const auto& opt : appOptions)
                if (opt.name == a) own = &opt;
            if (!own) {
                error = "unknown option '" + a + "'";
                return std::nullopt;
            }
            if (!value()) return std::nullopt;
            // An option without an `accept` function takes any value. The value is not kept in
            // HostOptions, so `accept` is where the application stores it.
            if (std::string why = own->accept ? own->accept(v) : std::string(); !why.empty()) {
                error = "bad value '" + std::string(v) + "' for " + a + ": " + why;
                return std::nullopt;
            }
        }
    }
    return o;
}

}  // namespace vp
