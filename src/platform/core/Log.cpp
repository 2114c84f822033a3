/*
 * Creates named spdlog loggers over one stderr sink and hides secrets in JSON, request bodies and
 * URLs before they are logged. The redaction functions share two sets, one of field names and one
 * of values, and a match in either replaces the text with the same marker. The level is taken from
 * the settings when the first logger is built, unless setLevel was called before.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <set>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/io/Json.h"
#include "platform/io/Settings.h"

namespace vp {

namespace {
// Guards the level, its flag and both redaction sets. It is not recursive, so code that holds it
// must not call the Log functions that lock it.
std::mutex g_mutex;
bool g_levelRead = false;
spdlog::level::level_enum g_level = spdlog::level::info;

// The transparent comparison lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& redactedFields() {
    static std::set<std::string, std::less<>> fields{"key", "signature", "signedData", "signed_request",
                                                     "payment_id", "access_token", "accessToken"};
    return fields;
}

std::set<std::string, std::less<>>& redactedValues() {
    static std::set<std::string, std::less<>> values;
    return values;
}

std::shared_ptr<spdlog::sinks::sink> sharedSink() {
    static auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    return sink;
}

bool parseLevel(std::string_view text, spdlog::level::level_enum& out) {
    static const std::pair<std::string_view, spdlog::level::level_enum> names[] = {
        {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
        {"warn", spdlog::level::warn},   {"error", spdlog::level::err},   {"off", spdlog::level::off}};
    for (auto& [n, l] : names)
        if (n == text) {
            out = l;
            return true;
        }
    return false;
}

// The caller holds g_mutex. The flag is set first, so an unknown level name in the settings leaves
// info in place and is not looked up again.
void readLevelOnce() {
    if (g_levelRead) return;
    g_levelRead = true;
    parseLevel(Settings::current().logLevel, g_level);
}

// A redacted field hides its whole value, even an object or array, without descending into it:
// {"a":{"key":[1,2]}} becomes {"a":{"key":"<redacted>"}}. The lock is taken anew for each lookup,
// so the recursion never holds it.
nlohmann::json redactedCopy(const nlohmann::json& v) {
    if (v.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            out[it.key()] = Log::isRedactedField(it.key()) ? nlohmann::json(Log::kRedacted) : redactedCopy(it.value());
        return out;
    }
    if (v.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& e : v) out.push_back(redactedCopy(e));
        return out;
    }
    if (v.is_string() && Log::isRedactedValue(v.get_ref<const std::string&>())) return Log::kRedacted;
    return v;
}
}  // namespace

Logger::Logger(std::string_view name) {
    std::lock_guard lock(g_mutex);
    readLevelOnce();
    const std::string n(name);
    // spdlog refuses to register a name twice, so a logger already registered is reused. The lock
    // makes the lookup and the registration one step for concurrent Logger constructors.
    l_ = spdlog::get(n);
    if (!l_) {
        l_ = std::make_shared<spdlog::logger>(n, sharedSink());
        l_->set_level(g_level);
        spdlog::register_logger(l_);
    }
}

namespace Log {

void setLevel(std::string_view level) {
    std::lock_guard lock(g_mutex);
    // Counts as read from here on, or the first Logger built later would replace this level with
    // the one from the settings.
    g_levelRead = true;
    if (!parseLevel(level, g_level)) return;
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& l) { l->set_level(g_level); });
}

void addRedactedField(std::string name) {
    std::lock_guard lock(g_mutex);
    redactedFields().insert(std::move(name));
}

bool isRedactedField(std::string_view name) {
    std::lock_guard lock(g_mutex);
    return redactedFields().count(name) > 0;
}

void addRedactedValue(std::string value) {
    // An empty entry would match every empty string and every empty URL parameter.
    if (value.empty()) return;
    std::lock_guard lock(g_mutex);
    redactedValues().insert(std::move(value));
}

bool isRedactedValue(std::string_view value) {
    std::lock_guard lock(g_mutex);
    return redactedValues().count(value) > 0;
}

nlohmann::json redacted(const nlohmann::json& value) { return redactedCopy(value); }

std::string redactBody(std::string_view body) {
    constexpr std::string_view prefix = "data=";
    const bool form = body.substr(0, prefix.size()) == prefix;
    const std::string_view text = form ? body.substr(prefix.size()) : body;
    try {
        if (const auto parsed = json::parse(text))
            return std::string(form ? prefix : "") +
                   redactedCopy(*parsed).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
    }
    return std::string(form ? prefix : "") + "<unreadable body of " + std::to_string(text.size()) + " bytes withheld>";
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes of 0x80 and above are not negative and do not pass for control
    // characters; UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // Byte 0x1b gives 1 from the high half and 11, the digit b, from the low half: \x1b.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string redactUrl(std::string_view url) {
    const auto q = url.find('?');
    if (q == std::string_view::npos) return escaped(url);
    const auto hash = url.find('#', q);
    // The query ends before the fragment, which is appended unchanged after the loop.
    // "/a?key=1&b=2#c" splits into "key=1" and "b=2" and gives "/a?key=<redacted>&b=2#c".
    const std::string_view query = url.substr(q + 1, hash == std::string_view::npos ? std::string_view::npos : hash - q - 1);
    std::string out(url.substr(0, q + 1));
    std::size_t start = 0;
    for (;;) {
        const auto amp = query.find('&', start);
        const std::string_view pair = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const auto eq = pair.find('=');
        if (eq != std::string_view::npos && (isRedactedField(pair.substr(0, eq)) || isRedactedValue(pair.substr(eq + 1))))
            out += std::string(pair.substr(0, eq + 1)) + kRedacted;
        else
            out += pair;
        if (amp == std::string_view::npos) break;
        out += '&';
        start = amp + 1;
    }
    if (hash != std::string_view::npos) out += url.substr(hash);
    // Escaping comes last, because a value with a tab in it would no longer equal its entry in the
    // set once escaped.
    return escaped(out);
}

}  // namespace Log
}  // namespace vp
