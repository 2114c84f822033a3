#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vp {

// A named logger (the class name as a rule). Cheap to copy; all share one sink and
// the level set by `Log::setLevel` (the platform settings' level at first use).
class Logger {
public:
    explicit Logger(std::string_view name);

    template <class... A> void trace(spdlog::format_string_t<A...> f, A&&... a) const { l_->trace(f, std::forward<A>(a)...); }
    template <class... A> void debug(spdlog::format_string_t<A...> f, A&&... a) const { l_->debug(f, std::forward<A>(a)...); }
    template <class... A> void info(spdlog::format_string_t<A...> f, A&&... a) const { l_->info(f, std::forward<A>(a)...); }
    template <class... A> void warn(spdlog::format_string_t<A...> f, A&&... a) const { l_->warn(f, std::forward<A>(a)...); }
    template <class... A> void error(spdlog::format_string_t<A...> f, A&&... a) const { l_->error(f, std::forward<A>(a)...); }
    bool debugEnabled() const { return l_->should_log(spdlog::level::debug); }
    const std::string& name() const { return l_->name(); }

private:
    std::shared_ptr<spdlog::logger> l_;
};

namespace Log {
// "trace", "debug", "info", "warn", "error" or "off"; an unknown name keeps the level.
void setLevel(std::string_view level);

// Field names whose values never reach a log: "key", "signature", "signedData",
// "signed_request", "payment_id", "access_token", "accessToken" and what code adds.
void addRedactedField(std::string name);
bool isRedactedField(std::string_view name);
// Secrets known only at run time (a player's credential), whatever field holds them:
// a text equal to one shows kRedacted wherever it stands. An empty value is ignored.
void addRedactedValue(std::string value);
bool isRedactedValue(std::string_view value);
inline constexpr const char* kRedacted = "<redacted>";

// A copy of `value` in which every redacted field and every redacted value, at any
// depth, shows kRedacted.
nlohmann::json redacted(const nlohmann::json& value);
// A request body ("data=" + JSON, or JSON alone) with redacted values. A body that
// cannot be read as JSON is withheld whole, since its secrets cannot be found.
std::string redactBody(std::string_view body);
// A URL whose query parameters named in the list, or holding a redacted value, show
// kRedacted (escaped as below).
std::string redactUrl(std::string_view url);
// Text from outside made safe for one log line: CR, LF and tab as "\\r", "\\n", "\\t",
// every other control byte (NUL included) as "\\xNN", so that it cannot forge lines.
std::string escaped(std::string_view text);
}  // namespace Log

}  // namespace vp
