#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/adverts/IAdvertService.h"
#include "platform/core/Log.h"

namespace vp {
class Injector;
}

namespace velmar {

// The device build's advert service: its providers in order, behind one off switch
// that lives in memory only (a restart turns adverts on again).
class AgregatorAdvertService : public IAdvertService {
public:
    void inject(vp::Injector& injector);

    bool isSupported() override { return !providers_.empty(); }
    // The first provider that shows an advert ends the walk; nothing is asked while switched off.
    bool postEvent(const std::string& eventName) override;
    void disableAdvert() override { off_ = true; }
    void enableAdvert() override { off_ = false; }

    const std::vector<std::shared_ptr<IAdvertService>>& providers() const { return providers_; }

private:
    vp::Logger logger_{"AgregatorAdvertService"};
    std::vector<std::shared_ptr<IAdvertService>> providers_;
    bool off_ = false;
};

}  // namespace velmar
