#pragma once

#include <functional>
#include <string>

namespace vp {

// The desktop's web-link opener: hands a link to the desktop's default handler
// (xdg-open, given the link as its one argument; no shell). Links that could be
// read as an option or that hold control characters are refused.
struct LinkOpener {
    // True when the link was handed over (whether it opens is not known).
    static bool open(const std::string& url);
    static bool acceptable(const std::string& url);
    // Replaces the desktop handler (tests); an empty function restores it.
    static void setHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace vp
