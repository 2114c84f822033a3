#include <gtest/gtest.h>

#include "mobile/adverts/AgregatorAdvertService.h"
#include "mobile/adverts/ChartboosAdvertService.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/InterstitialAds.h"
#include "platform/mvc/Injector.h"

namespace velmar {
namespace {

using Outcome = vp::InterstitialAdsStandIn::CacheOutcome;

// The device build's advert service over a stand-in extension that the test holds.
struct AdvertServiceTest : ::testing::Test {
    // Declared first and so destroyed last, after the service and the extension that run on its
    // time.
    vp::ManualLoop loop;
    std::shared_ptr<vp::InterstitialAdsStandIn> extension;
    std::shared_ptr<AgregatorAdvertService> service;

    // The outcome decides how a load ends, and the manufacturer decides whether the device counts
    // as supported. Calling it again replaces both extension and service, so a test can start
    // afresh within a loop.
    void make(Outcome outcome = Outcome::Ready, const char* manufacturer = "Velmar Android desktop") {
        vp::InterstitialAdsStandIn::Config c;
        c.manufacturer = manufacturer;
        c.cache = outcome;
        c.cacheSeconds = 1;
        extension = std::make_shared<vp::InterstitialAdsStandIn>(c);
        auto injector = vp::Injector::create();
        injector->mapValue<vp::InterstitialAds>(extension);
        injector->mapSingletonOf<IAdvertService, AgregatorAdvertService>();
        // The service is created by this request through the interface, and by then the extension
        // must be mapped.
        service = std::dynamic_pointer_cast<AgregatorAdvertService>(injector->get<IAdvertService>());
    }
    // The player closes the advert on the screen; the extension reports it later.
    void closeAdvert() {
        // Closing only queues the report. Without the pump the service would not know that the
        // advert is gone and would not ask for another.
        extension->closeInterstitial();
        loop.pump();
    }
};

TEST_F(AdvertServiceTest, CreationInitialisesWithTheBuildsCredentialsAndCachesOne) {
    make();
    ASSERT_TRUE(service->isSupported());
    ASSERT_EQ(service->providers().size(), 1u);
    // Only the lengths are checked, 24 and 40 characters.
    EXPECT_EQ(ChartboosAdvertService::appId().size(), 24u);
    EXPECT_EQ(ChartboosAdvertService::appSignature().size(), 40u);
    EXPECT_EQ(extension->calls(), (std::vector<std::string>{"init:" + ChartboosAdvertService::appId(), "cacheInterstitial"}));
    loop.advance(1);
    EXPECT_TRUE(extension->hasCachedInterstitial());
}

TEST_F(AdvertServiceTest, EveryReportedMomentShowsTheCachedAdvertButASelectionOnlyCaches) {
    for (const char* moment : {SlotEvent::SLOT_GAME_CLOSED, SlotEvent::MONEY_MACHINE_COLLECT,
                               SlotEvent::APPLICATON_RESUMED, SlotEvent::SLOT_GAME_ADVERT}) {
        // A fresh service for each moment, so that no cached or showing advert carries over.
        make();
        loop.advance(1);
        EXPECT_FALSE(service->postEvent(SlotEvent::SLOT_GAME_SELECTED)) << "a selection never shows one";
        EXPECT_FALSE(extension->showing());
        EXPECT_TRUE(service->postEvent(moment)) << moment;
        EXPECT_TRUE(extension->showing()) << moment;
        EXPECT_FALSE(service->postEvent(moment)) << "one advert at a time";
        closeAdvert();
        EXPECT_EQ(extension->calls().back(), "cacheInterstitial") << "a closed advert is replaced";
        // The replacement needs its second to load before the same moment can show again.
        loop.advance(1);
        EXPECT_TRUE(service->postEvent(moment)) << moment;
    }
}

TEST_F(AdvertServiceTest, NothingCachedShowsNothingAndAsksForNothingUntilASelection) {
    make();
    // Holds the init and the first cache request. The count must not grow, since a moment that
    // finds nothing cached sends no request of its own.
    const auto before = extension->calls().size();
    EXPECT_FALSE(service->postEvent(SlotEvent::SLOT_GAME_CLOSED));
    loop.advance(0.5);
    EXPECT_FALSE(service->postEvent(SlotEvent::MONEY_MACHINE_COLLECT));
    EXPECT_EQ(extension->calls().size(), before);
    // Together with the first half second this completes the load.
    loop.advance(0.5);
    ASSERT_TRUE(service->postEvent(SlotEvent::MONEY_MACHINE_COLLECT));
    extension->closeInterstitial();  // the report is still on its way: nothing cached yet
    EXPECT_FALSE(service->postEvent(SlotEvent::SLOT_GAME_CLOSED));
    loop.pump();
    service->postEvent(SlotEvent::SLOT_GAME_SELECTED);
    loop.advance(1);
    EXPECT_TRUE(service->postEvent(SlotEvent::SLOT_GAME_CLOSED));
}

TEST_F(AdvertServiceTest, SwitchedOffNothingShowsAndASelectionCachesNothingUntilSwitchedOn) {
    make();
    loop.advance(1);
    ASSERT_TRUE(service->postEvent(SlotEvent::SLOT_GAME_ADVERT));
    closeAdvert();
    loop.advance(1);
    // An advert is cached at this point, so the refusals below come from the switch and not from
    // an empty cache.
    service->disableAdvert();
    for (const char* moment : {SlotEvent::SLOT_GAME_CLOSED, SlotEvent::MONEY_MACHINE_COLLECT,
                               SlotEvent::APPLICATON_RESUMED, SlotEvent::SLOT_GAME_ADVERT})
        EXPECT_FALSE(service->postEvent(moment)) << moment;
    const auto before = extension->calls().size();
    EXPECT_FALSE(service->postEvent(SlotEvent::SLOT_GAME_SELECTED));
    EXPECT_EQ(extension->calls().size(), before) << "the provider is not asked at all";
    EXPECT_FALSE(extension->showing());
    service->enableAdvert();
    // No time has passed since switching on: the advert cached before is still there and shows at
    // once.
    EXPECT_TRUE(service->postEvent(SlotEvent::APPLICATON_RESUMED));
}

TEST_F(AdvertServiceTest, AFailedLoadShowsNothingAndTheNextSelectionTriesAgain) {
    make(Outcome::Fail);
    loop.advance(1);
    EXPECT_FALSE(service->postEvent(SlotEvent::SLOT_GAME_CLOSED));
    service->postEvent(SlotEvent::SLOT_GAME_SELECTED);
    // Changed after the request but before its second is over, so this load ends well. The first
    // failure alone brings no new attempt.
    extension->config().cache = Outcome::Ready;
    loop.advance(1);
    EXPECT_TRUE(service->postEvent(SlotEvent::SLOT_GAME_CLOSED));
}

TEST_F(AdvertServiceTest, ADeviceWithoutAdvertsHasNoProviderAndNeverTouchesTheExtension) {
    // The manufacturer is the only difference from the supported device. Not even the init call
    // may reach the extension.
    make(Outcome::Ready, "Linux desktop");
    EXPECT_FALSE(service->isSupported());
    EXPECT_TRUE(service->providers().empty());
    for (const char* moment : {SlotEvent::SLOT_GAME_SELECTED, SlotEvent::SLOT_GAME_CLOSED})
        EXPECT_FALSE(service->postEvent(moment));
    EXPECT_TRUE(extension->calls().empty());
}

}  // namespace
}  // namespace velmar
