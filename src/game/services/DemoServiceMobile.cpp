/*
 * Provides a guest profile where a social account would otherwise be used: fetching the user,
 * logging in and logging out all run initDemoUser. That marks the model as demo, fills one profile
 * object and announces it through a series of events, then starts the optional analytics and ads
 * services. Injection must come first, as the model and module bus are used unchecked.
 */
#include "services/DemoServiceMobile.h"

#include "events/PopupEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "mobile/GuestUID.h"
#include "model/ApplicationModel.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Time.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/virtualmoney/ISupersonicAdsService.h"

namespace velmar {

void DemoServiceMobile::inject(vp::Injector& injector) {
    FBServiceBase::inject(injector);
    model_ = injector.get<ApplicationModel>();
    moduleBus_ = injector.get<vp::ModuleBus>();
    // Bound by the builds that have them; without a binding their calls are left out.
    if (injector.hasMapping<AnalyticsTracker>()) analytics_ = injector.get<AnalyticsTracker>();
    if (injector.hasMapping<ISupersonicAdsService>()) supersonic_ = injector.get<ISupersonicAdsService>();
}

void DemoServiceMobile::getCurrentUserData(const std::string&) { initDemoUser(); }
void DemoServiceMobile::loginFacebook() { initDemoUser(); }
void DemoServiceMobile::logoutFacebook() { initDemoUser(); }

void DemoServiceMobile::initDemoUser() {
    model_->isDemoUser = true;

    auto profile = std::make_shared<SocialDataVO>();
    profile->uid = GuestUID::uid();
    profile->gender = "female";
    profile->installed = false;
    profile->firstName = "Guest";
    profile->lastName = "Guest";
    profile->birthday = vp::wallMillis();
    profile->photo = "";
    // Stored before the events below, so their listeners already find the new profile. Both
    // profile events share this same object.
    _userData = profile;

    if (moduleBus_->hasEventListener(PopupEvent::LOGIN_RESPONSE)) {
        PopupEvent loginResponse(PopupEvent::LOGIN_RESPONSE);
        moduleBus_->dispatchEvent(loginResponse);
    }
    SystemEvent unlock(SystemEvent::UNLOCK_APP);
    dispatch(unlock);
    SocialDataEvent userReady(SocialDataEvent::USER_PROFILE_READY, EventData(profile));
    dispatch(userReady);
    SocialDataEvent appUserReady(SocialDataEvent::APP_USER_PROFILE_READY, EventData(profile));
    dispatch(appUserReady);

    if (analytics_) analytics_->startGameSession();
    // The user is read after the profile events, so a currentUser set by their listeners is the
    // one used. Without a user or a uid, the service starts with an empty id.
    if (supersonic_) supersonic_->init(model_->currentUser ? model_->currentUser->uid.value_or("") : std::string());
}

}  // namespace velmar
