#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Scheduler.h"

namespace vp::files {

namespace fs = std::filesystem;

// The device folders, from the current Settings.
fs::path cacheDir();
fs::path storageDir();
fs::path packageDir();
// The folder of the running executable (the build lays "package" and "assets" beside it).
fs::path executableDir();
// `relative` inside `folder`; an empty `relative` gives the folder itself. For the
// application's own fixed names only: outside text goes through `safeJoin`.
fs::path resolve(const fs::path& folder, std::string_view relative);

bool exists(const fs::path& p);
bool isFolder(const fs::path& p);
// A regular file itself, not a folder, a link or a device.
bool isRegularFile(const fs::path& p);
// Creates the folder and its missing parents; true when it exists afterwards.
bool createFolders(const fs::path& p, std::string* error = nullptr);
// Deletes a file or a folder with everything in it; nothing to delete is success.
bool removeAll(const fs::path& p, std::string* error = nullptr);
// Deletes one entry that is not a folder; a folder is refused and kept (false), and
// nothing to delete is success. For cache entries, whose names come from outside.
bool removeFile(const fs::path& p, std::string* error = nullptr);
// Copies the folder `from` into `to` (created when missing), replacing files there.
bool copyFolder(const fs::path& from, const fs::path& to, std::string* error = nullptr);

std::optional<std::string> readFile(const fs::path& p, std::string* error = nullptr);

struct WriteOptions {
    bool privateFile = false;  // mode 0600 instead of 0644 (before the umask)
};
// Writes `bytes` to `p` so that a file under that name is always whole: a temporary
// file in the same folder, flushed to disk, then renamed over the old one. Creates
// missing parent folders. On failure the old file, if any, is untouched.
bool writeFileAtomic(const fs::path& p, std::string_view bytes, std::string* error = nullptr,
                     WriteOptions options = {});

// The asynchronous write: the same atomic write, whose outcome ("closed" when `ok`,
// otherwise the I/O error text) is reported on the UI thread in a later turn of the
// loop, never inside this call. Cancel the handle (or adopt it in a TaskScope) when
// the listener goes.
using WriteDone = std::function<void(bool ok, const std::string& error)>;
[[nodiscard]] TaskHandle writeFileAsync(const fs::path& p, std::string bytes, WriteDone done, WriteOptions options = {});

// A path that came from outside (a server, a URL) joined under `root`, or nullopt when
// it is unsafe: only "/"-separated segments of [A-Za-z0-9._-], no "." or ".." segment,
// no empty segment, no leading "/" or "\", no NUL, at most 1024 bytes; the result must
// still lie under `root` after normalising.
std::optional<fs::path> safeJoin(const fs::path& root, std::string_view relative);

}  // namespace vp::files
