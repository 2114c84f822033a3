/*
 * Checks that DemoServiceMobile builds a guest profile and announces it before the call returns;
 * the loop is never pumped. The fixture puts real buses and a real model into an injector, then
 * records three bus events and the analytics call in one shared log. That shared log lets a test
 * compare the order of events that come from different collaborators. The service is fetched
 * inside the tests, once SetUp has mapped its dependencies and moved the guest id store to a
 * scratch folder.
 */
#include <gtest/gtest.h>

#include "events/PopupEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "mobile/GuestUID.h"
#include "model/ApplicationModel.h"
#include "model/vo/SocialDataVO.h"
#include "platform/core/Scheduler.h"
#include "platform/mvc/Injector.h"
#include "services/DemoServiceMobile.h"
#include "services/virtualmoney/VirtualMoneyServiceStub.h"
#include "support/game/RecordingAnalytics.h"
#include "support/ScratchFolder.h"

using namespace velmar;

namespace {
struct DemoServiceTest : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"demo-service"};
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<vt::RecordingAnalytics> analytics = std::make_shared<vt::RecordingAnalytics>();
    std::vector<std::string> log;

    void SetUp() override {
        // The store folder is static state, so it is set before the service can ask for an id, and
        // TearDown clears it again before the next test.
        GuestUID::setStoreFolder(scratch.path());
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<vp::ModuleBus>(moduleBus);
        injector->mapValue<ApplicationModel>(model);
        injector->mapValue<AnalyticsTracker>(analytics);
        injector->mapSingletonOf<ISupersonicAdsService, VirtualMoneyServiceStub>();
        injector->mapSingleton<DemoServiceMobile>();
        for (auto* type : {SystemEvent::UNLOCK_APP, SocialDataEvent::USER_PROFILE_READY, SocialDataEvent::APP_USER_PROFILE_READY})
            (void)bus->addEventListener(type, [this, type](vp::Event&) { log.push_back(type); });
        analytics->onStartGameSession = [this] { log.push_back("startGameSession"); };
    }
    void TearDown() override { GuestUID::setStoreFolder({}); }
};
}  // namespace

TEST_F(DemoServiceTest, GuestProfileIsAnnouncedWithinTheCallInOrder) {
    auto demo = injector->get<DemoServiceMobile>();
    EXPECT_TRUE(demo->checkLoggedInFacebook());
    std::shared_ptr<SocialDataVO> announced;
    (void)bus->addEventListener(SocialDataEvent::APP_USER_PROFILE_READY, [&](vp::Event& e) {
        EXPECT_TRUE(model->isDemoUser);  // set before anything is announced
        announced = static_cast<SocialDataEvent&>(e).eventData.record<SocialDataVO>();
    });
    demo->getCurrentUserData("");

    EXPECT_EQ(log, (std::vector<std::string>{SystemEvent::UNLOCK_APP, SocialDataEvent::USER_PROFILE_READY,
                                             SocialDataEvent::APP_USER_PROFILE_READY, "startGameSession"}));
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced, demo->userData());
    ASSERT_TRUE(announced->uid);
    EXPECT_EQ(announced->uid->size(), 49u);
    EXPECT_EQ(*announced->uid, GuestUID::uid());
    EXPECT_EQ(announced->firstName.value_or(""), "Guest");
    EXPECT_EQ(announced->lastName.value_or(""), "Guest");
    EXPECT_EQ(announced->gender.value_or(""), "female");
    // The fallback "x" tells the two cases apart: an unset photo would read as "x", so this passes
    // only for a photo that is set and empty.
    EXPECT_EQ(announced->photo.value_or("x"), "");
    // The birthday equals the wall time the loop was built with, which does not move here because
    // nothing advances the loop.
    EXPECT_EQ(announced->birthday, std::optional<std::int64_t>(1'767'000'000'000LL));
    EXPECT_TRUE(announced->fbFriends.empty());
}

TEST_F(DemoServiceTest, LoginResponseGoesToTheModuleBusOnlyWhenSomeoneWaits) {
    auto demo = injector->get<DemoServiceMobile>();
    int responses = 0;
    demo->loginFacebook();  // nobody listens: nothing is sent
    (void)moduleBus->addEventListener(PopupEvent::LOGIN_RESPONSE, [&](vp::Event&) { ++responses; });
    auto first = demo->userData();
    demo->logoutFacebook();
    // One response after two calls: loginFacebook ran before the listener was added, so the count
    // comes from logoutFacebook, which answers with LOGIN_RESPONSE too.
    EXPECT_EQ(responses, 1);
    EXPECT_NE(demo->userData(), first);  // a fresh profile every time, with the same id
    EXPECT_EQ(demo->userData()->uid, first->uid);
}
