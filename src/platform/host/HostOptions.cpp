#include "platform/host/HostOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vp {

const char* HostOptions::usage() {
    return "usage: velmar-slots [--headless] [--seconds N] [--screenshot FILE.png] [--size WIDTHxHEIGHT]";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (*end || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = "--seconds needs a number of seconds, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.width = w, o.height = h;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vp
