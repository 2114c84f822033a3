/*
 * Reads, copies, deletes and atomically writes files, and joins names from outside under a root
 * folder. Functions with an `error` pointer report failure through their result and fill in the
 * text only when the pointer is given. Both forms of writing use the same atomic routine; the
 * asynchronous one only puts off its report, through the scheduler.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/io/Settings.h"

namespace vp::files {

namespace {
// Reads errno, so it must run before any other call that could change it.
std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// An allow-list: spaces, backslashes, percent signs and non-ASCII bytes are all refused. Only the
// exact names "." and ".." are barred, so ".cache" passes.
bool validSegment(std::string_view s) {
    if (s.empty() || s.size() > 255 || s == "." || s == "..") return false;
    for (unsigned char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

fs::path cacheDir() { return Settings::current().cacheDir; }
fs::path storageDir() { return Settings::current().storageDir; }
fs::path packageDir() { return Settings::current().packageDir; }

fs::path executableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // Falls back to the working directory when the /proc link cannot be read.
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path resolve(const fs::path& folder, std::string_view relative) {
    // The path operator `/` drops `folder` when the right side is absolute, so `relative` must not
    // start with "/".
    return relative.empty() ? folder : folder / fs::path(relative);
}

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

bool createFolders(const fs::path& p, std::string* error) {
    std::error_code ec;
    fs::create_directories(p, ec);
    // Success is judged by the folder being there, because create_directories also returns false
    // when it already existed.
    if (fs::is_directory(p)) return true;
    setError(error, "cannot create " + p.string() + ": " + (ec ? ec.message() : "not a folder"));
    return false;
}

bool removeAll(const fs::path& p, std::string* error) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) {
        setError(error, "cannot delete " + p.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool removeFile(const fs::path& p, std::string* error) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder counts as a link and is itself
    // deleted, leaving its target alone.
    const auto type = fs::symlink_status(p, ec).type();
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::directory) {
        setError(error, "not deleting the folder " + p.string());
        return false;
    }
    // remove returns false without an error when the entry vanished after the check above; that
    // still counts as success.
    if (!fs::remove(p, ec) && ec) {
        setError(error, "cannot delete " + p.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool copyFolder(const fs::path& from, const fs::path& to, std::string* error) {
    if (!isFolder(from)) {
        setError(error, "no folder " + from.string());
        return false;
    }
    if (!createFolders(to, error)) return false;
    std::error_code ec;
    // Files that exist only in `to` are kept, so the result is a merge. A failure partway leaves
    // what was already copied.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        setError(error, "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& p, std::string* error) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        setError(error, errnoText("cannot open", p));
        return std::nullopt;
    }
    std::ostringstream out;
    // For an empty file this sets the fail state on `out`, not on `in`, so the result is an empty
    // string and not nullopt.
    out << in.rdbuf();
    if (in.bad()) {
        setError(error, errnoText("cannot read", p));
        return std::nullopt;
    }
    return std::move(out).str();
}

bool writeFileAtomic(const fs::path& p, std::string_view bytes, std::string* error, WriteOptions options) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!createFolders(folder, error)) return false;
    fs::path temp = p;
    // The process id and the counter keep simultaneous writers apart: the third write of process
    // 4120 to "a.json" uses "a.json.tmp-4120-3".
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, options.privateFile ? 0600 : 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot create", temp));
        return false;
    }
    auto fail = [&](const char* what) {
        // The message is built first, since close and unlink may overwrite errno.
        setError(error, errnoText(what, temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
        // offers the remaining 5904.
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // close can report a late write error. `fail` is not used here because it would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        setError(error, errnoText("cannot close", temp));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), p.c_str()) != 0) {
        setError(error, errnoText("cannot replace", p));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed is not reported as a failure, as the new file is
    // already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

TaskHandle writeFileAsync(const fs::path& p, std::string bytes, WriteDone done, WriteOptions options) {
    // Written now, reported later: the UI thread never hears of it inside this call.
    std::string error;
    // The caller waits for the whole write, flush included. Cancelling the returned handle
    // therefore stops only the report, not the write.
    const bool ok = writeFileAtomic(p, bytes, &error, options);
    return Scheduler::instance().callLater(0, [ok, error = std::move(error), done = std::move(done)] {
        if (done) done(ok, error);
    });
}

std::optional<fs::path> safeJoin(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.size() > 1024) return std::nullopt;
    if (relative.front() == '/' || relative.front() == '\\') return std::nullopt;
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        const std::string_view seg =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Doubled and trailing slashes are refused here, since "a//b" and "a/" both yield an empty
        // segment.
        if (!validSegment(seg)) return std::nullopt;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const fs::path base = root.lexically_normal();
    const fs::path joined = (base / fs::path(relative)).lexically_normal();
    const fs::path rel = joined.lexically_relative(base);
    // The comparison is on path text only, so neither path has to exist. Under "/data/cache",
    // "img/a.png" comes back as the relative path "img/a.png" and passes; one that began with ".."
    // would lie outside.
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
    return joined;
}

}  // namespace vp::files
