#pragma once

#include "mobile/IStore.h"

namespace velmar {

// No store: false or "" for every question (true for pushesRequested), no requests.
class StoreStub : public IStore {
public:
    bool isUpdate() override { return false; }
    bool readyToRate() override { return false; }
    void redirectToApplicationRatePage() override {}
    void redirectToApplicationUpdatePage() override {}
    bool isAndroid() override { return false; }
    bool isiOs() override { return false; }
    std::string applicationVersion() override { return ""; }
    std::string bundleID() override { return ""; }
    std::string version() override { return ""; }
    bool pushesRequested() override { return true; }
    void pushesRequestComplete() override {}
};

}  // namespace velmar
