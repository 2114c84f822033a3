/*
 * Maps request paths to files under one root folder and keeps a fault and a request count per
 * path. It sends nothing itself: the server counts a request, resolves it, then asks for the fault
 * and shapes the reply. Keys are stored without their leading slash, so "/v1/a" and "v1/a" share
 * an entry. The mutex guards the faults, the default and the counts; root_ has no setter, so
 * resolve() reads it unlocked.
 */
#include "AssetHost.h"

#include "platform/io/Files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace velmar::devserver {

namespace {
constexpr std::size_t kMaxPath = 512;

// Removes one slash at most, so "//a" becomes "/a". The result is a view into the argument and
// must not outlive it.
std::string_view relative(std::string_view requestPath) {
    if (!requestPath.empty() && requestPath.front() == '/') requestPath.remove_prefix(1);
    return requestPath;
}
}  // namespace

// On failure the message is written only if error is given; on success *error is left untouched.
std::optional<AssetFault> AssetFault::parse(std::string_view text, std::string* error) {
    AssetFault f;
    using K = Kind;
    if (text == "ok") f.kind = K::Ok;
    else if (text == "no-length") f.kind = K::NoLength;
    else if (text == "fail") f.kind = K::Fail;
    else if (text == "stall") f.kind = K::Stall;
    else if (text == "truncate") f.kind = K::Truncate;
    else if (text == "drop") f.kind = K::Drop;
    else if (text.substr(0, 9) == "redirect:" && text.size() > 9) {
        f.kind = K::Redirect;
        f.host = std::string(text.substr(9));
        // The host goes into a Location header, so a slash, a space or a line break is refused,
        // while brackets and colons allow an IPv6 address with a port. The unsigned char matters:
        // isalnum is undefined for negative values.
        for (unsigned char c : f.host)
            if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']')) {
                if (error) *error = "redirect takes host[:port]: " + std::string(text);
                return std::nullopt;
            }
    } else if (text.substr(0, 5) == "slow:") {
        auto ms = text.substr(5);
        auto r = std::from_chars(ms.data(), ms.data() + ms.size(), f.delayMs);
        // The number must use up the whole text: "250" passes, "250ms" stops at the m, and "-5" or
        // a value beyond 32 bits fails.
        if (ms.empty() || r.ec != std::errc() || r.ptr != ms.data() + ms.size()) {
            if (error) *error = "slow needs milliseconds: " + std::string(text);
            return std::nullopt;
        }
        f.kind = K::Slow;
    } else {
        if (error) *error = "unknown asset fault: " + std::string(text);
        return std::nullopt;
    }
    return f;
}

AssetHost::AssetHost(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> AssetHost::resolve(std::string_view requestPath) const {
    // Without a root, no path resolves.
    if (root_.empty()) return std::nullopt;
    const std::string_view rel = relative(requestPath);
    if (rel.empty() || rel.size() > kMaxPath) return std::nullopt;
    const auto joined = vp::files::safeJoin(root_, rel);
    if (!joined) return std::nullopt;
    // The segments cannot climb, but a link inside the folder could point out of it.
    std::error_code ec;
    // The root is made canonical too; otherwise a root reached through a link would match none of
    // its own files.
    const auto base = std::filesystem::canonical(root_, ec);
    if (ec) return std::nullopt;
    const auto real = std::filesystem::canonical(*joined, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    // Compares whole path components, and the file is inside only if the base is used up. With
    // base /srv/a, /srv/a/x passes but /srv/ab/x stops at "ab", where a plain string prefix would
    // have matched.
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end()) return std::nullopt;
    return real;
}

// The comparison is case-sensitive, so "A.PNG" and the .vsm movies both go out as plain bytes.
std::string AssetHost::contentType(const std::filesystem::path& file) {
    const auto ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

void AssetHost::setFault(const std::string& path, AssetFault fault) {
    std::lock_guard lock(mutex_);
    faults_[std::string(relative(path))] = fault;
}

bool AssetHost::setFaultFromText(std::string_view assignment, std::string* error) {
    // Splitting at the last '=' lets a path contain one: "a=b=fail" sets the fault "fail" on
    // "a=b". No fault text has a '=' of its own.
    const auto eq = assignment.rfind('=');
    if (eq == std::string_view::npos || eq == 0) {
        if (error) *error = "expected PATH=FAULT: " + std::string(assignment);
        return false;
    }
    auto fault = AssetFault::parse(assignment.substr(eq + 1), error);
    if (!fault) return false;
    setFault(std::string(assignment.substr(0, eq)), *fault);
    return true;
}

void AssetHost::setDefaultFault(AssetFault fault) {
    std::lock_guard lock(mutex_);
    default_ = fault;
}

// Request counts are kept; only the faults and the default go back to normal.
void AssetHost::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    default_ = {};
}

// Returns a copy, usable after the lock is gone. An entry set to "ok" still overrides the default,
// so one path can be exempted.
AssetFault AssetHost::faultFor(std::string_view requestPath) const {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(std::string(relative(requestPath)));
    return it == faults_.end() ? default_ : it->second;
}

std::uint32_t AssetHost::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(std::string(relative(path)));
    return it == counts_.end() ? 0 : it->second;
}

void AssetHost::countRequest(std::string_view requestPath) {
    std::lock_guard lock(mutex_);
    ++counts_[std::string(relative(requestPath))];
}

}  // namespace velmar::devserver
