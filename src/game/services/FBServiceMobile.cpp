#include "services/FBServiceMobile.h"

#include "model/vo/SocialDataVO.h"
#include "platform/ext/SocialSdk.h"
#include "platform/mvc/Injector.h"
#include "utils/GameSettings.h"

namespace velmar {

FBServiceMobile::FBServiceMobile() = default;
FBServiceMobile::~FBServiceMobile() = default;

void FBServiceMobile::inject(vp::Injector& injector) {
    FBServiceBase::inject(injector);
    std::shared_ptr<vp::SocialSdk> sdk;
    if (injector.hasMapping<vp::SocialSdk>()) sdk = injector.get<vp::SocialSdk>();
    else sdk = std::make_shared<vp::SocialSdkStandIn>(vp::SocialSdkStandIn::configFromEnvironment(GameSettings::kSocialVariables));
    if (!sdk->isSupported()) {
        logger_.info("Extension is not supported on this platform.");
        return;
    }
    sdk_ = std::move(sdk);
    sdk_->create();
    logger_.info("Extension Initialized.");
    logger_.info("{}", FB_APP_ID());
    sdk_->initFacebook(FB_APP_ID(), "");
}

bool FBServiceMobile::checkLoggedInFacebook() { return sdk_ && sdk_->isSessionAuthenticated(); }

void FBServiceMobile::getPUID(PuidCallback callback) {
    if (callback) callback(nullptr);
}

}  // namespace velmar
