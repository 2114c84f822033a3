/*
 * Splits an absolute URL into scheme, host, port and path, and matches its host against an allow
 * list. Parsing is strict: anything doubtful in the scheme or authority yields nullopt, which
 * httpsHostAllowed treats as not allowed. List entries go through the same parser, so both sides
 * compare in one normal form.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vp {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool parsePort(std::string_view s, int& port) {
    // Five digits at most, then 1 to 65535: "0", "99999", "80x" and an empty port all fail.
    if (s.empty() || s.size() > 5) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), port);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && port > 0 && port < 65536;
}
}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return std::nullopt;  // NUL included: never cut short
    const auto colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    Url u;
    u.scheme = lower(text.substr(0, colon));
    for (char c : u.scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    std::string_view rest = text.substr(colon + 3);
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // A query directly after the host is kept without a slash, as in "?a=1".
    u.path = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in URLs
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // "[::1]:8443" gives host "::1" and port 8443.
        u.host = lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && (after.front() != ':' || !parsePort(after.substr(1), u.port))) return std::nullopt;
    } else {
        const auto p = authority.rfind(':');
        u.host = lower(authority.substr(0, p));
        if (p != std::string_view::npos && !parsePort(authority.substr(p + 1), u.port)) return std::nullopt;
    }
    if (u.host.empty()) return std::nullopt;
    // Rejects backslashes, percent signs and spaces, which other URL readers may interpret
    // differently.
    for (unsigned char c : u.host)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '_')) return std::nullopt;
    return u;
}

std::string Url::hostPort() const {
    // A colon in the host means an IPv6 address; the brackets parse removed are needed to set the
    // port apart.
    const std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return port ? h + ":" + std::to_string(port) : h;
}

bool httpsHostAllowed(std::string_view url, const std::vector<std::string>& allowed) {
    auto u = Url::parse(url);
    if (!u || u->scheme != "https") return false;
    for (const auto& entry : allowed) {
        auto e = Url::parse("https://" + entry);
        if (!e || e->host != u->host) continue;
        // An entry without a port accepts any port. An entry with 443 also matches a URL that
        // names none; one with 8443 does not.
        if (e->port == 0 || e->port == (u->port ? u->port : 443)) return true;
    }
    return false;
}

}  // namespace vp
