#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vp {

// The parts of an absolute URL the client checks before it loads from it.
struct Url {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets
    int port = 0;        // 0 when not given
    std::string path;    // from the first "/" after the authority, query included

    static std::optional<Url> parse(std::string_view text);
    // "host" or "host:port", as the settings write hosts.
    std::string hostPort() const;
};

// True for an https URL whose host (and port, when the entry names one) matches an
// entry of `allowed`, each written "host" or "host:port".
bool httpsHostAllowed(std::string_view url, const std::vector<std::string>& allowed);

}  // namespace vp
