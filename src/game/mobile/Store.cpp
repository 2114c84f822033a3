/*
 * Detects a version change at launch, paces the rating question and builds the store links. The
 * constructor settles the installed and previous versions first, because openRatedMark() names its
 * stores after them. The platform key selects the ids, but the device's manufacturer text decides
 * between an Android and an Apple link. The rated mark and the recorded version persist in
 * key-value stores, while the question counter lasts only as long as the object.
 */
#include "mobile/Store.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/host/LinkOpener.h"
#include "platform/io/KeyValueStore.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"
#include "velmar/BuildSettings.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static vp::Logger l("Store");
    return l;
}

struct PlatformIds {
    std::string_view platform;
    const char* bundleId;
    const char* appleStoreId;  // nullptr: no row
};

// One row per platform key; the values are build settings.
const PlatformIds kIds[] = {
    {Environment::IPAD_PLT, build::kBundleIdIPad, build::kStoreIdIPad},
    {Environment::IPHONE_PLT, build::kBundleIdIPhone, build::kStoreIdIPhone},
    {Environment::GOOGLE_PLT, build::kBundleIdAndroidPlay, nullptr},
    {Environment::KINDLE_PLT, build::kBundleIdAndroidKindle, nullptr},
};

// The result points into the static table, so it stays valid; it is nullptr for a key without a
// row, which callers must test.
const PlatformIds* idsOf(std::string_view platform) {
    for (const auto& r : kIds)
        if (r.platform == platform) return &r;
    return nullptr;
}

std::string ratedMarkName(const std::string& version) { return version + "/rated"; }

}  // namespace

std::string Store::kindleStoreBaseUri() { return std::string("http://") + build::kKindleStoreHost + "/gp/mas/dl/android?p="; }

std::string Store::appStoreBaseUri() {
    return std::string("http://") + build::kAppleStoreHost +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?onlyLatestVersion=false&type=Purple+Software&id=";
}

Store::Store(std::string platform) : platform_(platform.empty() ? Environment::PLATFORM : std::move(platform)) {
    const auto& settings = GameSettings::current();
    logger().info("application id {}", settings.applicationId);
    installed_ = settings.versionNumber;
    auto current = vp::KeyValueStore::open(CURRENT_VERSION_STORE);
    // With nothing recorded, the launch counts as an update, yet last_ equals the installed
    // version, so openRatedMark() finds no older mark to clear.
    if (!current->holdsAnyData()) {
        last_ = installed_;
        update_ = true;
    } else {
        const vp::Json* stored = current->get("currentVersion");
        // A recorded value that is not text is read as empty, which differs from a non-empty
        // installed version and so counts as an update.
        last_ = stored && stored->is_string() ? stored->get<std::string>() : std::string();
        update_ = last_ != installed_;
    }
    // Must follow the comparison, since it overwrites the version being compared. update_ keeps
    // its answer for the life of this object.
    current->set("currentVersion", installed_);
    current->flush();
}

std::shared_ptr<vp::KeyValueStore> Store::openRatedMark() {
    auto mark = vp::KeyValueStore::open(ratedMarkName(installed_));
    // After a change from 1.2 to 1.3, the mark "1.2/rated" is cleared as long as "1.3/rated" holds
    // nothing. An empty last_ names no earlier version, so nothing is cleared.
    if (!mark->holdsAnyData() && last_ != installed_ && !last_.empty()) {
        auto old = vp::KeyValueStore::open(ratedMarkName(last_));
        if (old->holdsAnyData()) {
            old->clear();
            old->flush();
        }
    }
    return mark;
}

bool Store::readyToRate() {
    auto mark = openRatedMark();
    if (mark->holdsAnyData()) {
        const vp::Json* rated = mark->get("value");
        if (rated && rated->is_boolean() && rated->get<bool>()) return false;
    }
    // Each call by a player without the mark counts, so calls 4, 8 and 12 return true. Asking
    // therefore has an effect: an extra call brings the next rating question closer.
    ++rateCounter_;
    return rateCounter_ % RATE_EVERY == 0;
}

std::string Store::bundleID() {
    const PlatformIds* ids = idsOf(platform_);
    return ids ? ids->bundleId : "";
}

std::string Store::storeLink() {
    if (isAndroid()) {
        if (platform_.find("Kindle", 2) != std::string::npos) return kindleStoreBaseUri() + bundleID();
        return PLAY_STORE_BASE_URI + bundleID() + PLAY_REVIEW;
    }
    const PlatformIds* ids = idsOf(platform_);
    // A row without an Apple id, such as an Android key on a device that is not Android, ends here
    // too. The empty link makes both redirect methods open nothing.
    if (!ids || !ids->appleStoreId) {
        logger().warn("no store link for {} on this device", platform_);
        return "";
    }
    return appStoreBaseUri() + ids->appleStoreId;
}

void Store::redirectToApplicationRatePage() {
    const std::string link = storeLink();
    auto mark = openRatedMark();
    // Stored before the page opens, and even when there is no link, so the mark means that the
    // page was requested, not that a rating was given. From then on readyToRate() returns false
    // for this version.
    mark->set("value", true);
    mark->flush();
    if (!link.empty()) vp::LinkOpener::open(link);
}

void Store::redirectToApplicationUpdatePage() {
    const std::string link = storeLink();
    if (!link.empty()) vp::LinkOpener::open(link);
}

bool Store::isAndroid() { return GameSettings::current().manufacturer.find("Android") != std::string::npos; }
bool Store::isiOs() { return GameSettings::current().manufacturer.find("iOS") != std::string::npos; }

// Any data in the store means yes; the value itself is not read.
bool Store::pushesRequested() { return vp::KeyValueStore::open(PUSHES_STORE)->holdsAnyData(); }

void Store::pushesRequestComplete() {
    auto s = vp::KeyValueStore::open(PUSHES_STORE);
    s->set("ready", true);
    s->flush();
}

}  // namespace velmar
