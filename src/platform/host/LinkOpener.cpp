/*
 * Checks a link, then hands it to a replaceable handler or, when none is set, to xdg-open in a
 * separate process. The check comes before either path, so a handler sees acceptable links only.
 * The handler is one function-local static shared by the whole process.
 */
#include "platform/host/LinkOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Log.h"

namespace vp {

namespace {

const Logger& logger() {
    static Logger l("LinkOpener");
    return l;
}

std::function<bool(const std::string&)>& handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

// Runs xdg-open detached: a short-lived child starts it and exits, so nothing is
// left to reap later.
bool runXdgOpen(const std::string& url) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent, which exit would run and flush a second time.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool LinkOpener::acceptable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    // Read as unsigned, the bytes of UTF-8 text are 0x80 and above and pass; as signed chars they
    // would be negative and count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return url.find(':') != std::string::npos;
}

bool LinkOpener::open(const std::string& url) {
    if (!acceptable(url)) {
        logger().warn("link refused: {}", url);
        return false;
    }
    const bool handed = handler() ? handler()(url) : runXdgOpen(url);
    if (handed) logger().info("link opened: {}", url);
    else logger().warn("link could not be opened: {}", url);
    return handed;
}

void LinkOpener::setHandler(std::function<bool(const std::string&)> h) { handler() = std::move(h); }

}  // namespace vp
