#pragma once

#include <memory>
#include <string>

#include "mobile/IStore.h"

namespace vp {
class KeyValueStore;
}  // namespace vp

namespace velmar {

// The device's view of the installed application: its version, whether this run
// follows an install or an update, and when to ask for a rating.
class Store : public IStore {
public:
    static constexpr const char* APPLICATION_VERSION = "1.0.3";
    static constexpr const char* BUNDLE_ID = "air.velmar.slots";

    Store();

    bool isUpdate() override { return update_; }
    bool readyToRate() override;
    // No app store on this host: the pages are only logged.
    void redirectToApplicationRatePage() override;
    void redirectToApplicationUpdatePage() override;
    bool isAndroid() override;
    bool isiOs() override { return false; }
    std::string applicationVersion() override { return APPLICATION_VERSION; }
    std::string bundleID() override { return BUNDLE_ID; }
    std::string version() override { return APPLICATION_VERSION; }
    bool pushesRequested() override { return true; }
    void pushesRequestComplete() override {}

private:
    bool update_ = false;
    int rateAsks_ = 0;
};

}  // namespace velmar
