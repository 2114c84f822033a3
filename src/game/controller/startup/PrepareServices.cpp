/*
 * Holds two alternative lists of service bindings, one constructor per build, which put shared
 * interfaces on different implementations. Callers ask the injector for an interface such as
 * IStore and need no build check of their own. Each constructor does its whole work on the
 * injector passed in, keeps no state and leaves the view argument unused. Neither list calls the
 * other, so a service needed in both builds has to be added to both.
 */
#include "controller/startup/PrepareServices.h"

#include "framework/display/image/LocalImageCache.h"
#include "framework/display/image/LocalImageCacheInterface.h"
#include "framework/display/image/LocalImageCacheMobile.h"
#include "framework/display/image/LocalImageCacheWeb.h"
#include "mobile/IStore.h"
#include "mobile/Store.h"
#include "mobile/StoreStub.h"
#include "mobile/adverts/AdvertServiceStub.h"
#include "mobile/adverts/AgregatorAdvertService.h"
#include "mobile/adverts/IAdvertService.h"
#include "mobile/notifications/ILocalNotificationsService.h"
#include "mobile/notifications/IPushesNotificationService.h"
#include "mobile/notifications/LocalNotificationsServiceMobileiOs.h"
#include "mobile/notifications/LocalNotificationsServiceStub.h"
#include "mobile/notifications/PushesNotificationServiceStub.h"
#include "services/AnalyticsTrackerMobile.h"
#include "services/AnalyticsTrackerWeb.h"
#include "services/AppPurchaseFake.h"
#include "services/AppPurchaseServiceGooglePlay.h"
#include "services/DemoServiceMobile.h"
#include "services/FBServiceMobile.h"
#include "services/FBServiceWeb.h"
#include "services/SocialServiceMobile.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/TapJoyMoneyService.h"
#include "services/virtualmoney/TrialPayDealSpotServiceMobile.h"
#include "services/PopupQueryService.h"
#include "services/virtualmoney/VirtualMoneyServiceStub.h"
#include "services/virtualmoney/SponsorPayServiceWeb.h"
#include "services/virtualmoney/SupersonicAdsServiceWeb.h"
#include "services/virtualmoney/TrialPayDealSpotServiceWeb.h"
#include "services/virtualmoney/TrialPayServiceWeb.h"

namespace velmar {

PrepareServicesGooglePlay::PrepareServicesGooglePlay(vp::Injector& in, const std::shared_ptr<vp::DisplayObjectContainer>&) {
    in.mapSingleton<ServerDataService>();
    in.mapSingleton<DemoServiceMobile>();
    // Mapped under its own type, because the FBService key below goes to SocialServiceMobile. The
    // web list has no entry for this type or for DemoServiceMobile.
    in.mapSingleton<FBServiceMobile>();
    in.mapSingletonOf<FBService, SocialServiceMobile>();
    in.mapSingletonOf<IAdvertService, AgregatorAdvertService>();
    in.mapSingletonOf<ILocalNotificationsService, LocalNotificationsServiceMobileiOs>();
    in.mapSingletonOf<AnalyticsTracker, AnalyticsTrackerMobile>();
    in.mapSingletonOf<InAppPurchaseService, AppPurchaseServiceGooglePlay>();
    in.mapSingletonOf<IPushesNotificationService, PushesNotificationServiceStub>();
    in.mapSingletonOf<IStore, Store>();
    in.mapSingletonOf<ITapJoyMoneyService, TapJoyMoneyService>();
    // Three offer interfaces share one stub class here, so code that asks for them still finds a
    // binding on Android.
    in.mapSingletonOf<ITrialPayService, VirtualMoneyServiceStub>();
    in.mapSingletonOf<ISupersonicAdsService, VirtualMoneyServiceStub>();
    in.mapSingletonOf<ISponsorPayService, VirtualMoneyServiceStub>();
    in.mapSingletonOf<ITrialPayDealSpotService, TrialPayDealSpotServiceMobile>();
    in.mapSingleton<PopupQueryService>();
    // The concrete cache and the cache interface are separate keys: a request for
    // LocalImageCacheInterface leads to the mobile class, not to this binding.
    in.mapSingleton<LocalImageCache>();
    in.mapSingletonOf<LocalImageCacheInterface, LocalImageCacheMobile>();
}

// Differs from the Android list mainly in where the stubs fall: adverts, store and local
// notifications are stubs and purchases use the fake, while TrialPay, Supersonic and SponsorPay
// get web classes and TapJoy gets the stub.
PrepareServices::PrepareServices(vp::Injector& in, const std::shared_ptr<vp::DisplayObjectContainer>&) {
    in.mapSingleton<ServerDataService>();
    in.mapSingletonOf<FBService, FBServiceWeb>();
    in.mapSingletonOf<IAdvertService, AdvertServiceStub>();
    in.mapSingletonOf<InAppPurchaseService, AppPurchaseFake>();
    in.mapSingletonOf<ILocalNotificationsService, LocalNotificationsServiceStub>();
    in.mapSingletonOf<IPushesNotificationService, PushesNotificationServiceStub>();
    in.mapSingletonOf<IStore, StoreStub>();
    in.mapSingletonOf<ITapJoyMoneyService, VirtualMoneyServiceStub>();
    in.mapSingletonOf<ITrialPayService, TrialPayServiceWeb>();
    in.mapSingletonOf<ISupersonicAdsService, SupersonicAdsServiceWeb>();
    in.mapSingletonOf<ISponsorPayService, SponsorPayServiceWeb>();
    in.mapSingletonOf<ITrialPayDealSpotService, TrialPayDealSpotServiceWeb>();
    in.mapSingletonOf<AnalyticsTracker, AnalyticsTrackerWeb>();
    in.mapSingleton<PopupQueryService>();
    in.mapSingleton<LocalImageCache>();
    in.mapSingletonOf<LocalImageCacheInterface, LocalImageCacheWeb>();
}

}  // namespace velmar
