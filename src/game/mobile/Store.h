#pragma once

#include <memory>
#include <string>

#include "mobile/IStore.h"

namespace vp {
class KeyValueStore;
}

namespace velmar {

// The device build's store service. At creation it compares the installed version
// with the one the previous launch recorded ("currentVersion"); it asks for a rating
// at every fourth question of a run until the player has opened the rating page for
// the installed version (the store "<version>/rated"), and opens the store pages
// through the desktop's link opener.
class Store : public IStore {
public:
    static constexpr const char* PLAY_STORE_BASE_URI = "market://details?id=";
    static constexpr const char* PLAY_REVIEW = "&reviewId=0";
    static constexpr const char* CURRENT_VERSION_STORE = "currentVersion";
    static constexpr const char* PUSHES_STORE = "pushes_params_requested";
    static constexpr int RATE_EVERY = 4;

    // The platform key selects the bundle and store ids (the build's own by default).
    explicit Store(std::string platform = "");

    bool isUpdate() override { return update_; }
    bool readyToRate() override;
    void redirectToApplicationRatePage() override;
    void redirectToApplicationUpdatePage() override;
    bool isAndroid() override;
    bool isiOs() override;
    std::string applicationVersion() override { return installed_; }
    std::string bundleID() override;
    std::string version() override { return installed_; }
    bool pushesRequested() override;
    void pushesRequestComplete() override;

    // The rating and update link of this build on this device.
    std::string storeLink();
    int rateCounter() const { return rateCounter_; }

    static std::string kindleStoreBaseUri();
    static std::string appStoreBaseUri();

private:
    std::shared_ptr<vp::KeyValueStore> openRatedMark();

    std::string platform_;
    std::string installed_;
    std::string last_;
    bool update_ = false;
    int rateCounter_ = 0;
};

}  // namespace velmar
