#include "mobile/Store.h"

#include "platform/core/Log.h"
#include "platform/io/KeyValueStore.h"
#include "utils/GameSettings.h"

namespace velmar {

namespace {
constexpr const char* kVersionStore = "currentVersion";
constexpr const char* kVersionKey = "version";
vp::Logger& logger() {
    static vp::Logger l{"Store"};
    return l;
}
}  // namespace

Store::Store() {
    auto kv = vp::KeyValueStore::open(kVersionStore);
    const vp::Json* stored = kv->get(kVersionKey);
    update_ = !stored || !stored->is_string() || stored->get<std::string>() != APPLICATION_VERSION;
    if (update_) {
        kv->set(kVersionKey, APPLICATION_VERSION);
        kv->flush();
    }
}

bool Store::readyToRate() {
    auto rated = vp::KeyValueStore::open(std::string(APPLICATION_VERSION) + "/rated");
    const vp::Json* value = rated->get("rated");
    if (value && value->is_boolean() && value->get<bool>()) return false;
    return ++rateAsks_ % 4 == 0;
}

void Store::redirectToApplicationRatePage() { logger().info("the rate page of {} would open", BUNDLE_ID); }
void Store::redirectToApplicationUpdatePage() { logger().info("the update page of {} would open", BUNDLE_ID); }

bool Store::isAndroid() { return GameSettings::current().manufacturer.find("Android") != std::string::npos; }

}  // namespace velmar
