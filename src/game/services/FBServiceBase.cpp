/*
 * Supplies what the identity bindings share: the application id, picture addresses and sending on
 * the context bus, which inject must provide first.
 */
#include "services/FBServiceBase.h"

#include <cstdlib>

#include "model/vo/SocialDataVO.h"
#include "platform/mvc/Injector.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"

namespace velmar {

const std::string& FBServiceBase::FB_APP_ID() {
    // Read once, on the first call; a later change of the variable has no effect. A variable set
    // to nothing counts as unset.
    static const std::string id = [] {
        const char* v = std::getenv("VELMAR_FB_APP_ID");
        return std::string(v && *v ? v : "100000000000000");
    }();
    return id;
}

std::string FBServiceBase::pictureAddress(const std::string& id) {
    return std::string(Environment::PROTOCOL) + "//" + GameSettings::current().socialGraphHost + "/" + id +
           "/picture?type=large";
}

FBServiceBase::FBServiceBase() = default;
FBServiceBase::~FBServiceBase() = default;

void FBServiceBase::inject(vp::Injector& injector) { bus_ = injector.get<vp::ContextBus>(); }

void FBServiceBase::mergeGuestWith(const std::string&) {}
void FBServiceBase::relogin(const std::string&) {}

void FBServiceBase::dispatch(vp::Event& e) {
    // Before inject there is no bus and the event is dropped.
    if (bus_) bus_->dispatchEvent(e);
}

}  // namespace velmar
