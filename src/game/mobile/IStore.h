#pragma once

#include <string>

namespace velmar {

// The installed version and the application's place in the app store.
class IStore {
public:
    virtual ~IStore() = default;
    virtual bool isUpdate() = 0;
    virtual bool readyToRate() = 0;
    virtual void redirectToApplicationRatePage() = 0;
    virtual void redirectToApplicationUpdatePage() = 0;
    virtual bool isAndroid() = 0;
    virtual bool isiOs() = 0;
    virtual std::string applicationVersion() = 0;
    virtual std::string bundleID() = 0;
    virtual std::string version() = 0;
    virtual bool pushesRequested() = 0;
    virtual void pushesRequestComplete() = 0;
};

}  // namespace velmar
