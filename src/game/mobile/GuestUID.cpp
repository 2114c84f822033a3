/*
 * Finds the guest id by trying the value in memory, then the store, then the text of a damaged
 * store, and makes a new one only when all of these fail. Whichever step succeeds also fills
 * g_uid, so later calls in the run return without opening the store. Changing the folder or
 * forgetting the run empties g_uid and sends the next call back to the store.
 */
#include "mobile/GuestUID.h"

#include <chrono>
#include <optional>

#include "mobile/GUID.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/io/KeyValueStore.h"

namespace velmar {

namespace {
// Empty until uid() has found or made an id. It is filled even when writing to disk fails, so the
// id stays the same for the rest of the run.
std::optional<std::string> g_uid;
std::filesystem::path g_folder;

// Read separately from the time hashed into the GUID, so the digits appended to an id can be
// slightly later than that time.
std::int64_t nowMillis() {
    if (vp::Scheduler::hasInstance()) return vp::Scheduler::instance().wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const vp::Logger& logger() {
    static vp::Logger l("GuestUID");
    return l;
}

// The text value of "UID" in what is left of a damaged store, when it is whole there:
// `"UID"`, a colon and a string with its closing quote.
std::optional<std::string> recoverUid(const std::string& text) {
    const std::string key = "\"UID\"";
    // The search resumes one character after a failed hit, so a "UID" that is not followed by a
    // colon and a string does not hide a later one.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::size_t i = at + key.size();
        auto skipSpace = [&] {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        };
        skipSpace();
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        skipSpace();
        if (i >= text.size() || text[i] != '"') continue;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. That jump can pass the end of the text, which the next check treats like a
        // missing closing quote.
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size()) continue;
        // The slice includes both quotes, so the JSON parser resolves the escapes and malformed
        // content is passed over.
        auto value = vp::json::parse(text.substr(i, end - i + 1));
        if (value && value->is_string() && !value->get_ref<const std::string&>().empty())
            return value->get<std::string>();
    }
    return std::nullopt;
}
}  // namespace

std::string GuestUID::uid() {
    if (g_uid) return *g_uid;
    auto store = vp::KeyValueStore::open("GUEST", vp::StoreOptions{g_folder, true});
    // An empty stored text counts as no id and falls through to the steps below.
    if (auto stored = vp::json::toText(store->get("UID")); stored && !stored->empty()) {
        logger().debug("guest id read from the store");
        g_uid = *stored;
        return *g_uid;
    }
    if (const auto& damage = store->damage()) {
        // The id is the guest's only credential: take it from the damaged file when it is still readable there.
        if (auto recovered = damage->text ? recoverUid(*damage->text) : std::nullopt) {
            // Written back at once so that the next start can read it normally; if the flush
            // fails, the id still serves this run.
            store->set("UID", *recovered);
            const bool kept = store->flush();
            logger().error("the guest id store was damaged ({}); its id was recovered{}", damage->error,
                           kept ? "" : " for this run only");
            g_uid = *recovered;
            return *g_uid;
        }
        logger().error("the guest id store was damaged ({}) and holds no readable id; a new guest id is made",
                       damage->error);
    }
    std::string id = GUID::create() + std::to_string(nowMillis());
    store->set("UID", id);
    if (!store->flush()) logger().error("the guest id could not be stored; it holds for this run only");
    logger().debug("new guest id made");
    g_uid = id;
    return id;
}

void GuestUID::forgetRun() { g_uid.reset(); }
void GuestUID::setStoreFolder(std::filesystem::path folder) {
    g_folder = std::move(folder);
    // An id read from the previous folder must not be returned for the new one.
    g_uid.reset();
}

}  // namespace velmar
