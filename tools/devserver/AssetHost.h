#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::devserver {

// How one asset is served. Text forms: ok, no-length (chunked, no Content-Length),
// fail (HTTP 500), stall, truncate (the first half, announced as the whole file),
// drop (the connection closes midway), slow:<ms> (spread over that time),
// redirect:<host:port> (302 to the same path on that host).
struct AssetFault {
    enum class Kind { Ok, NoLength, Fail, Stall, Truncate, Drop, Slow, Redirect };
    Kind kind = Kind::Ok;
    std::uint32_t delayMs = 0;
    std::string host;  // redirect
    static std::optional<AssetFault> parse(std::string_view text, std::string* error = nullptr);
};

// The asset host's files: a folder, paths checked so that nothing outside it is served.
class AssetHost {
public:
    explicit AssetHost(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return root_; }

    // The file for a request path ("/v1/slotfruit/assets.vsm"), or nullopt when the
    // path is malformed, leaves the folder or names no regular file.
    std::optional<std::filesystem::path> resolve(std::string_view requestPath) const;
    static std::string contentType(const std::filesystem::path& file);

    // Per-path switches (the path relative to the root, as in "slotMenu"), and one for every path.
    void setFault(const std::string& path, AssetFault fault);
    bool setFaultFromText(std::string_view assignment, std::string* error = nullptr);  // "PATH=SPEC"
    void setDefaultFault(AssetFault fault);
    void clearFaults();
    AssetFault faultFor(std::string_view requestPath) const;
    std::uint32_t count(const std::string& path) const;
    void countRequest(std::string_view requestPath);

private:
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, AssetFault> faults_;
    std::map<std::string, std::uint32_t> counts_;
    AssetFault default_;
};

}  // namespace velmar::devserver
