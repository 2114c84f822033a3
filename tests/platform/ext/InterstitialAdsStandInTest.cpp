#include <gtest/gtest.h>

#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/display/KeyReceiver.h"
#include "platform/display/Stage.h"
#include "platform/ext/InterstitialAds.h"

using namespace vp;

namespace {

// Builds a supported device whose load takes two seconds of virtual time, so the tests advance by
// 2 or more before they expect a result.
InterstitialAdsStandIn::Config device(InterstitialAdsStandIn::CacheOutcome outcome = InterstitialAdsStandIn::CacheOutcome::Ready) {
    InterstitialAdsStandIn::Config c;
    c.manufacturer = "Desktop Android";
    c.cache = outcome;
    c.cacheSeconds = 2;
    return c;
}

// The router is bound to the stage object and must come after it. The root sprite is the stage's
// one child, so a child count of 1 means no advert screen is left.
struct InterstitialAdsStandInTest : ::testing::Test {
    ManualLoop loop;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> root = stage->add(std::make_shared<Sprite>());
    InputRouter input{*stage};
};

TEST_F(InterstitialAdsStandInTest, SupportIsTheDevicesKind) {
    const struct {
        const char* manufacturer;
        bool supported;
    } cases[] = {{"Velmar Android desktop", true}, {"Apple iOS", true}, {"Linux", false}, {"", false}};
    for (auto& c : cases) {
        InterstitialAdsStandIn::Config config;
        config.manufacturer = c.manufacturer;
        EXPECT_EQ(InterstitialAdsStandIn(config).isSupportedDevice(), c.supported) << c.manufacturer;
    }
}

TEST_F(InterstitialAdsStandInTest, ACachedAdvertShowsAboveEverythingUntilThePlayerClosesIt) {
    InterstitialAdsStandIn ads(device());
    ads.setScreenHost(root);
    int closed = 0;
    ScopedConnection c = ads.onInterstitialClosed([&] { ++closed; });

    ads.cacheInterstitial();
    ads.cacheInterstitial();  // one load at a time
    // The load takes 2 seconds: at 1.9 it is still pending, and at 2.1 it has finished.
    loop.advance(1.9);
    EXPECT_FALSE(ads.hasCachedInterstitial());
    loop.advance(0.2);
    ASSERT_TRUE(ads.hasCachedInterstitial());

    stage->setStageSize(800, 600);
    ads.showInterstitial();
    // Showing uses up the cached advert, so another show needs a new load first.
    EXPECT_FALSE(ads.hasCachedInterstitial());
    ASSERT_TRUE(ads.showing());
    ASSERT_TRUE(ads.screen());
    // The screen is the stage's last child, not a child of the host sprite, which puts it above
    // the whole game.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), ads.screen());
    EXPECT_EQ(input.targetAt(5, 5), ads.screen().get()) << "the game beneath takes no taps";
    stage->setStageSize(1600, 900);
    // The point (1595, 895) lies outside the earlier 800x600 stage, so it hits the screen only if
    // that has grown with the stage.
    EXPECT_EQ(input.targetAt(1595, 895), ads.screen().get()) << "it follows the stage's size";

    // The close button, as the player taps it; the report comes on a later pump.
    auto button = std::static_pointer_cast<DisplayObjectContainer>(ads.screen()->getChildByName("card"))->getChildByName("closeButton");
    // Converts the button's own origin to global coordinates, so the tap finds it wherever the
    // layout has put the card.
    const Point p = button->localToGlobal({0, 0});
    input.pointerDown(p.x, p.y);
    input.pointerUp(p.x, p.y);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(closed, 0);
    loop.pump();
    EXPECT_EQ(closed, 1);

    ads.showInterstitial();  // nothing cached any more
    EXPECT_FALSE(ads.showing());
}

TEST_F(InterstitialAdsStandInTest, WhileItShowsTheKeysAreTheAdvertsAndTheBackKeyClosesIt) {
    InterstitialAdsStandIn ads(device());
    ads.setScreenHost(root);
    int left = 0, gameKeys = 0;
    input.setLeaveGameHandler([&] { ++left; });
    // These listeners sit on the stage itself, so a count of zero shows that the advert takes the
    // keys before the game's stage handlers hear them.
    ScopedConnection down = stage->addEventListener(KeyEvent::KEY_DOWN, [&](Event&) { ++gameKeys; });
    ScopedConnection up = stage->addEventListener(KeyEvent::KEY_UP, [&](Event&) { ++gameKeys; });
    ads.cacheInterstitial();
    loop.advance(2);
    ads.showInterstitial();

    input.keyDown(KeyEvent::SPACE);
    input.keyUp(KeyEvent::SPACE);
    EXPECT_TRUE(ads.showing());
    input.keyDown(KeyEvent::BACK);
    input.keyUp(KeyEvent::BACK);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(left, 0) << "the back key closed the advert, not the game";

    // With the advert gone the same key reaches the game again: down and up make two key events,
    // and the press makes one leave request.
    input.keyDown(KeyEvent::BACK);
    input.keyUp(KeyEvent::BACK);
    EXPECT_EQ(gameKeys, 2);
    EXPECT_EQ(left, 1);
}

TEST_F(InterstitialAdsStandInTest, AFailingLoadNeverCachesAndAStandInThatGoesTakesItsScreen) {
    {
        InterstitialAdsStandIn failing(device(InterstitialAdsStandIn::CacheOutcome::Fail));
        failing.cacheInterstitial();
        loop.advance(3);
        EXPECT_FALSE(failing.hasCachedInterstitial());
        failing.cacheInterstitial();  // a later request tries again
        EXPECT_EQ(loop.scheduler().pendingCount(), 1u);
    }
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u);

    {
        // This one is destroyed while its advert is up, so its destructor has to remove the screen
        // and release the key receiver without any close call.
        InterstitialAdsStandIn ads(device());
        ads.setScreenHost(root);
        ads.cacheInterstitial();
        loop.advance(2);
        ads.showInterstitial();
        EXPECT_EQ(stage->numChildren(), 2);
    }
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_FALSE(KeyReceiver::of(*stage)) << "the keys go back to the game";
}

TEST_F(InterstitialAdsStandInTest, WithoutAStageTheAdvertStillCountsAsShownUntilClosed) {
    InterstitialAdsStandIn ads(device());
    int closed = 0;
    ScopedConnection c = ads.onInterstitialClosed([&] { ++closed; });
    ads.cacheInterstitial();
    loop.advance(2);
    ads.showInterstitial();
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.screen());
    ads.closeInterstitial();
    // A second close is harmless: the pump delivers one report, not two.
    ads.closeInterstitial();
    loop.pump();
    EXPECT_EQ(closed, 1);
}

}  // namespace
