/*
 * Checks which of two services SocialServiceMobile works through: DemoServiceMobile for a guest,
 * FBServiceMobile when a session is stored or after a relogin. The fixture puts the services into
 * one injector, and the tests reach the switch through its FBService mapping.
 * checkLoggedInFacebook makes the choice, so it has to run before getCurrentUserData has any
 * effect. Requests are recorded by name from the shared bus, so the merge test judges by what the
 * client announces and not by an answer.
 */
#include <gtest/gtest.h>

#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "mobile/GuestUID.h"
#include "model/ApplicationModel.h"
#include "model/vo/SocialDataVO.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/SocialSdk.h"
#include "platform/mvc/Injector.h"
#include "services/DemoServiceMobile.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "services/SocialServiceMobile.h"
#include "support/ScratchFolder.h"

using namespace velmar;

namespace {
struct SocialSwitchTest : ::testing::Test {
    // Being the first member, the loop is destroyed last, after the injector and the services it
    // holds.
    vp::ManualLoop loop;
    vt::ScratchFolder scratch{"social-switch"};
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::vector<std::string> requests;

    void SetUp() override {
        // Guest ids go to the scratch folder, so a run neither reads nor changes a stored guest;
        // TearDown undoes this for the tests that follow.
        GuestUID::setStoreFolder(scratch.path());
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<vp::ModuleBus>(std::make_shared<vp::ModuleBus>());
        injector->mapValue<ApplicationModel>(model);
        injector->mapValue<ServerDataService>(std::make_shared<ServerDataService>(bus, model));
        injector->mapSingleton<DemoServiceMobile>();
        injector->mapSingleton<FBServiceMobile>();
        injector->mapSingletonOf<FBService, SocialServiceMobile>();
        (void)bus->addEventListener(ServerEvent::REQUEST, [this](vp::Event&) {
            // The name is read while the event is being dispatched, when the request's variables
            // are the current ones; a request without "req" is recorded as "".
            requests.push_back(injector->get<ServerDataService>()->currentRequestVars().value("req", ""));
        });
    }
    void TearDown() override { GuestUID::setStoreFolder({}); }
    // The cast to a reference throws std::bad_cast if FBService is ever mapped to something other
    // than the switch.
    SocialServiceMobile& social() { return dynamic_cast<SocialServiceMobile&>(*injector->get<FBService>()); }
};
}  // namespace

TEST_F(SocialSwitchTest, WithoutAStoredSessionTheGuestRoadRunsWithinTheCall) {
    EXPECT_EQ(injector->get<FBService>(), injector->get<FBService>());  // one switch
    social().getCurrentUserData("");  // before the check: nothing happens
    EXPECT_FALSE(injector->get<DemoServiceMobile>()->userData());

    int announced = 0;
    (void)bus->addEventListener(SocialDataEvent::APP_USER_PROFILE_READY, [&](vp::Event&) { ++announced; });
    // The check returns true for a guest as well as for a stored session, so only current() tells
    // which service was chosen.
    EXPECT_TRUE(social().checkLoggedInFacebook());
    EXPECT_EQ(social().current(), injector->get<DemoServiceMobile>().get());
    social().getCurrentUserData("");
    // The loop is not pumped before this line, so the profile event has to come from inside
    // getCurrentUserData.
    EXPECT_EQ(announced, 1);
}

TEST_F(SocialSwitchTest, AStoredSessionChoosesTheSocialBinding) {
    vp::SocialSdkStandIn::Config c;
    c.supported = c.storedSession = true;
    injector->mapValue<vp::SocialSdk>(std::make_shared<vp::SocialSdkStandIn>(c));
    EXPECT_TRUE(social().checkLoggedInFacebook());
    EXPECT_EQ(social().current(), injector->get<FBServiceMobile>().get());
}

TEST_F(SocialSwitchTest, AMergeSendsTheImportOnlyForAGuestWithASocialProfile) {
    // A social binding whose login road hands over the profile the case names.
    struct ScriptedSocial : FBServiceMobile {
        std::shared_ptr<SocialDataVO> profile;
        // The answer comes within the call, and a null profile plays the part of a login that
        // failed or was cancelled.
        void getPUID(PuidCallback callback) override { callback(profile); }
    };
    auto scripted = std::make_shared<ScriptedSocial>();
    // This takes the place of the mapping made in SetUp, and must do so before the switch asks for
    // its social service.
    injector->mapValue<FBServiceMobile>(scripted);
    auto fb = std::make_shared<SocialDataVO>();
    fb->uid = "fb-1";
    // Runs one merge and returns the requests it caused. Clearing first drops those of the guest's
    // start, and the reset keeps a request left out by one case from reaching into the next.
    auto merge = [&](std::shared_ptr<SocialDataVO> profile) {
        requests.clear();
        scripted->profile = std::move(profile);
        social().mergeGuestWith("facebook");
        loop.pump();
        injector->get<ServerDataService>()->reset();
        return requests;
    };
    const std::vector<std::string> nothing;
    EXPECT_EQ(merge(fb), nothing) << "no guest started yet: nothing to merge";
    social().checkLoggedInFacebook();
    social().getCurrentUserData("");  // the guest starts
    EXPECT_EQ(merge(nullptr), nothing) << "the login failed or was cancelled";
    EXPECT_EQ(merge(fb), std::vector<std::string>{"import"});
}

TEST_F(SocialSwitchTest, ReloginKeepsTheSocialBinding) {
    social().checkLoggedInFacebook();
    social().getCurrentUserData("");
    // The guest service was current until here and no session is stored, so the change seen below
    // is the work of relogin alone.
    social().relogin("whatever");
    EXPECT_EQ(social().current(), injector->get<FBServiceMobile>().get());
    social().checkLoggedInFacebook();  // a later check never goes back to the guest
    EXPECT_EQ(social().current(), injector->get<FBServiceMobile>().get());
}
