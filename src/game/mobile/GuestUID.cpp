#include "mobile/GuestUID.h"

#include <chrono>
#include <optional>

#include "mobile/GUID.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/io/KeyValueStore.h"

namespace velmar {

namespace {
std::optional<std::string> g_uid;
std::filesystem::path g_folder;

std::int64_t nowMillis() {
    if (vp::Scheduler::hasInstance()) return vp::Scheduler::instance().wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const vp::Logger& logger() {
    static vp::Logger l("GuestUID");
    return l;
}
}  // namespace

std::string GuestUID::uid() {
    if (g_uid) return *g_uid;
    auto store = vp::KeyValueStore::open("GUEST", vp::StoreOptions{g_folder, true});
    if (auto stored = vp::json::toText(store->get("UID")); stored && !stored->empty()) {
        logger().debug("guest id read from the store");
        g_uid = *stored;
        return *g_uid;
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
    g_uid.reset();
}

}  // namespace velmar
