// The social roads of the device build's own document root against the stand-in game
// server, with the social-network SDK's desktop stand-in set up through the settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "controller/LockAppCommand.h"
#include "framework/managers/PopupManager.h"
#include "events/ModelEvent.h"
#include "events/ServerEvent.h"
#include "events/ViewEvent.h"
#include "framework/display/image/Avatar.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/Stage.h"
#include "platform/ext/SocialSdk.h"
#include "platform/mvc/Context.h"
#include "services/FBService.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "support/FindView.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "framework/managers/PopupManager.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/FriendItem.h"
#include "view/slots/elements/FriendsBlock.h"
#include "view/slots/elements/MiddleBarLobby.h"
#include "view/slots/popups/DemoLoginPopup.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"
#include "view/slots/popups/elements/DemoLoginPopupContent.h"

using namespace velmar;
using vp::SocialSdkStandIn;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMe = "100000000000100";

struct SocialLoginFlowTest : vt::DeviceFlow {
    // Counts ready events over all launches of a test. Unless it is set back to 0 between
    // launches, inLobby() could hold before the new launch is ready.
    int modelReady = 0;

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        patience = 30;
        makeFolders("social-flow");
        auto o = servingArt();
        // The default profile is read here just for its uids: the player and the friends are
        // entered as the game server's social users, so both sides know the same people. This has
        // to happen before startServer() takes the options.
        SocialSdkStandIn::Config known;
        SocialSdkStandIn::useDefaultProfile(known);
        o.game.socialUsers.insert(known.me.id);
        for (auto& f : known.friends) o.game.socialUsers.insert(f.id);
        startServer(o);
    }

    // The stand-in's own player and friends, with the switches the case names.
    static SocialSdkStandIn::Config social(bool session) {
        SocialSdkStandIn::Config c;
        SocialSdkStandIn::useDefaultProfile(c);
        c.supported = true;
        // With a stored session the launch goes in as the social player; without one the player
        // starts as a guest.
        c.storedSession = session;
        return c;
    }
    void start(const SocialSdkStandIn::Config& c) {
        auto game = GameSettings::current();
        game.socialStandIn = c;
        GameSettings::set(game);
        makeRoot();
        // A fatal assertion in makeRoot() returns from that function alone, so without this check
        // the next line could use a root that was never made.
        if (HasFatalFailure()) return;
        bag += root->context()->bus().addEventListener(ModelEvent::MODEL_IS_READY, [this](vp::Event&) { ++modelReady; });
    }
    vp::Injector& injector() { return root->context()->injector(); }
    // The cast is to a reference, so it throws std::bad_cast if the injector holds any other kind
    // of SDK.
    SocialSdkStandIn& sdk() { return dynamic_cast<SocialSdkStandIn&>(*injector().get<FBServiceMobile>()->sdk()); }
    // An idle connection isn't enough, because a queued request may be about to leave.
    bool settled() { return !data->requestInProgress() && data->queuedCount() == 0; }
    bool inLobby() { return modelReady >= 1 && settled(); }
    int blockers() { return LockAppCommand::blockerCount(*stage); }
    // The "no connection" message on top, once it is there.
    std::shared_ptr<SmallPopup> noConnection() {
        // Looks at the last popup alone. The cast gives null for no popup or one of another type,
        // and a closed message counts as none, so after a close the tests can wait for a new one.
        auto popup = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
        return popup && popup->popupType == SmallPopup::CONNECTION_PROBLEMS && !popup->closed() ? popup : nullptr;
    }
    // The player closes it with its button, as soon as it takes a tap.
    void closeNoConnection() {
        auto popup = noConnection();
        // Fatal assertions here end just this helper; the calling test goes on and fails at its
        // own next check.
        ASSERT_TRUE(popup);
        // Gives the popup time to fade in before it is tapped.
        loop.advance(0.5);
        ASSERT_EQ(blockers(), 0) << "nothing lies over the message";
        vt::tap(*input, *popup->skin()->getChildByName("mcOKButton"));
        ASSERT_TRUE(popup->closed());
    }
    bool lobbyBuilt() const { return view->inited(); }
};

}  // namespace

TEST_F(SocialLoginFlowTest, AStoredLoginReachesTheLobbyAsTheSocialPlayer) {
    start(social(true));
    EXPECT_EQ(blockers(), 2) << "the profile loads behind a lock, and so does the launch's version check";
    EXPECT_EQ(receivedCount("userStartup"), 0u) << "nothing goes out before the profile";
    // The number of answers is awaited too, so the list is complete before its order is compared.
    ASSERT_TRUE(pump([&] { return inLobby() && answered.size() >= 6; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"getStartSettings", "userStartup", "slotMenu", "friendsInfo",
                                                  "questInfo", "startSession"}));
    EXPECT_EQ(blockers(), 0);
    EXPECT_FALSE(model->isDemoUser);

    const vp::Json startup = lastReceived("userStartup");
    // A missing key yields the default given here, so it shows up as a failed comparison.
    EXPECT_EQ(startup.value("mode", ""), "facebook");
    EXPECT_EQ(startup.value("uid", ""), kMe);
    EXPECT_EQ(startup.value("name", ""), "Robin Velmar");
    EXPECT_EQ(startup.value("avatarPath", ""), "https://" + server->hostPort() + "/" + kMe + "/picture?type=large")
        << "from the configured picture host";
    EXPECT_GT(startup.value("birthday", 0.0), 0.0);
    // The three friends come first and the player's own uid last, as getFriendsData orders them.
    EXPECT_EQ(lastReceived("friendsInfo")["uids"], (vp::Json{"100000000000002", "100000000000003", "100000000000101", kMe}));
    EXPECT_EQ(lastReceived("startSession").value("uid", ""), kMe);
    EXPECT_EQ(receivedCount("userInfo"), 0u) << "no merge in this run";
    saveStage("social_login_lobby");
}

// The player is no member of the stand-in's cast: its picture is the social network's own.
TEST_F(SocialLoginFlowTest, ThePlayersOwnPictureShowsInTheFriendsStripAndThePersonalOffer) {
    start(social(true));
    ASSERT_TRUE(pump([&] { return inLobby(); }));
    // Takes any view that may hold an avatar. Each link can be missing: the holder, the avatar in
    // it, its image, and the bitmap, which is there only once the picture has loaded.
    auto shows = [](const std::shared_ptr<vp::DisplayObject>& holder) {
        auto avatar = holder ? vt::findView<Avatar>(holder) : nullptr;
        return avatar && avatar->ava() && avatar->ava()->bmd();
    };
    auto strip = vt::findView<FriendsBlock>(*stage);
    ASSERT_TRUE(strip);
    std::shared_ptr<FriendItem> own;
    // A card can lie deeper inside a child of the strip, so each child is searched. Cards without
    // data are passed over.
    for (auto& child : strip->children())
        if (auto card = vt::findView<FriendItem>(child); card && card->itemData() && card->itemData()->uid == kMe) own = card;
    ASSERT_TRUE(own) << "the player's own card";
    // The picture loads on its own after the lobby is up, so it has to be waited for.
    EXPECT_TRUE(pump([&] { return shows(own); }, 5)) << "own card's picture";
    loop.advance(1);
    saveStage("social_own_picture");

    // The fault is set before the userInfo request and cleared once that is answered, so it shapes
    // this answer and later requests get ordinary ones.
    server->game().locked([](devserver::GameServer& g) { g.faults().setFromText("userInfo=post:hasSpecial=1"); });
    data->getUserInfo(model->currentUser->uid);
    ASSERT_TRUE(pump([&] { return settled(); }));
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    loop.advance(4.6);
    // Waits for the requests as well as the popup, so that nothing is under way when the offer's
    // picture is checked.
    ASSERT_TRUE(pump([&] { return settled() && top<SpecialOfferPopup>(); }));
    auto offer = top<SpecialOfferPopup>();
    EXPECT_TRUE(pump([&] { return shows(offer); }, 5)) << "the personal offer's picture";
    loop.advance(1);
    saveStage("social_personal_offer");
}

TEST_F(SocialLoginFlowTest, AGuestMergedIntoTheSocialAccountStartsAgainUnderIt) {
    start(social(false));
    ASSERT_TRUE(pump([&] { return inLobby(); }));
    ASSERT_TRUE(model->isDemoUser);
    const std::string guest = model->currentUser->uid.value_or("");
    // A missing uid became an empty string above and fails here, before it is used to look up the
    // player on the server.
    ASSERT_EQ(guest.size(), 49u);
    // The balance is changed on the server alone, under the guest's uid and mode. The model can
    // therefore show 77777 later only if the import carried it over to the social account.
    server->game().locked([&](devserver::GameServer& g) { g.players().find(guest, "native")->credits = 77777; });
    // Drops the answers of the guest's launch, so the list below starts with the merge.
    answered.clear();
    auto view = vt::findView<ApplicationView>(*stage);
    ASSERT_TRUE(view);
    // Kept to compare after the merge: the same pointer means the same lobby object is still in
    // use.
    const auto lobby = view->lobby();

    // The guest prompt of a bar button, and its login button.
    vt::tap(*input, *lobby->middleBar()->achievementsBtn().base());
    auto prompt = std::dynamic_pointer_cast<DemoLoginPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(prompt);
    loop.advance(0.5);
    vt::tap(*input, *prompt->content()->loginButton()->base());
    ASSERT_TRUE(pump([&] { return settled() && answered.size() >= 7; }));
    // Compared with a launch, the version check is gone, import comes first, and userInfo is added
    // before startSession.
    EXPECT_EQ(answered, (std::vector<std::string>{"import", "userStartup", "slotMenu", "friendsInfo", "questInfo",
                                                  "userInfo", "startSession"}));
    const vp::Json import = lastReceived("import");
    EXPECT_EQ(import.value("mode", ""), "native") << "sent while still a guest";
    // The import names both accounts: uid and nuid are the guest, puid is the social player. It
    // has to leave before the current user changes, or the guest's uid would be lost.
    EXPECT_EQ(import.value("uid", ""), guest);
    EXPECT_EQ(import.value("nuid", ""), guest);
    EXPECT_EQ(import.value("puid", ""), kMe);
    EXPECT_EQ(import.value("pmode", ""), "facebook");
    EXPECT_EQ(import["additionalData"].value("name", ""), "Robin Velmar");

    EXPECT_FALSE(model->isDemoUser);
    // The model has switched to the social account, and the requests after the import go out under
    // its uid.
    EXPECT_EQ(model->currentUser->uid, kMe);
    EXPECT_EQ(model->currentUser->credits, 77777u) << "the richer guest balance came along";
    EXPECT_EQ(lastReceived("userInfo").value("uid", ""), kMe);
    EXPECT_EQ(view->lobby(), lobby) << "the lobby is not built again";
    EXPECT_EQ(blockers(), 0);

    // From now on invitations go to the social network.
    injector().get<FBService>()->postInviteFriend("100000000000002");
    // The latest call is compared as one string, with method, path, JSON and permission, so even
    // different spacing in the JSON would fail.
    EXPECT_EQ(sdk().calls().back(), R"(graphRequest:POST me/velmarslots:Invite {"profile":"100000000000002"} publish_actions)");
}

TEST_F(SocialLoginFlowTest, ACancelledOrFailedLoginLeavesTheGuestAsItWas) {
    // Both outcomes must end alike, so each gets a launch of its own with a fresh guest.
    for (auto outcome : {SocialSdkStandIn::LoginOutcome::Cancel, SocialSdkStandIn::LoginOutcome::Fail}) {
        auto c = social(false);
        c.login = outcome;
        start(c);
        ASSERT_TRUE(pump([&] { return inLobby(); }));
        // Calls the service directly, without the prompt and its login button.
        injector().get<FBService>()->mergeGuestWith("facebook");
        // Checked before the loop moves on, while the login is still open.
        EXPECT_EQ(blockers(), 1) << "the login runs behind a lock";
        loop.advance(0.5);
        EXPECT_EQ(blockers(), 0);
        // The count isn't reset between the two rounds; zero is right for both, since neither may
        // send an import.
        EXPECT_EQ(receivedCount("import"), 0u);
        EXPECT_TRUE(model->isDemoUser);
        EXPECT_EQ(lastReceived("userStartup").value("mode", ""), "native");
        // The next round calls start() again, so the old root must go and the ready count must
        // return to 0.
        dropRoot();
        modelReady = 0;
    }
}

TEST_F(SocialLoginFlowTest, InvitationsAndPostsReachTheSocialNetwork) {
    start(social(true));
    ASSERT_TRUE(pump([&] { return inLobby(); }));
    auto strip = vt::findView<FriendsBlock>(*stage);
    ASSERT_TRUE(strip);
    // Dispatched on the strip itself, so no invite card has to be found and tapped.
    ViewEvent invite(ViewEvent::FRIEND_INVITE_REQUEST);
    strip->dispatchEvent(invite);
    auto& fb = *injector().get<FBService>();
    fb.postGetBigWin("big-win-1", 12000);
    fb.postEarnAchievement("ach-7");
    const auto& calls = sdk().calls();
    // Guards the end() - 3 below. The launch may have logged calls of its own, so just the last
    // three are compared.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{
                  "requestDialog:Come to play Velmar Slots!|Invite your friends to Velmar Slots|app_non_users",
                  R"(graphRequest:POST me/velmarslots:Get {"big_win":"big-win-1","score":12000} publish_actions)",
                  R"(graphRequest:POST me/velmarslots:Earn {"achievement":"ach-7"} publish_actions)"}));

    // A cancelled dialog takes two locks away although it put none up.
    sdk().config().dialog = SocialSdkStandIn::DialogOutcome::Cancel;
    strip->dispatchEvent(invite);
    loop.advance(0.1);
    // Taking away locks that were never put up must not upset the count: it is 0 here, as after an
    // ordinary dialog.
    EXPECT_EQ(blockers(), 0);
}

TEST_F(SocialLoginFlowTest, AStoredLoginWhoseProfileOrFriendsFailSaysNoConnectionAndItsCloseStartsAgain) {
    const struct {
        const char* road;
        bool profileFails;  // else the profile comes and the friends fail
    } cases[] = {{"profile", true}, {"friends", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        // Taken before the launch and used as a baseline, so the checks below ask what this round
        // added and don't depend on the round before.
        const auto startups = receivedCount("userStartup"), refreshes = receivedCount("userInfo");
        auto config = social(true);
        // For "profile" the requests fail from the launch on. For "friends" they work during
        // start() and are switched to failing right after it, before the loop is pumped.
        config.requestsFail = c.profileFails;
        start(config);
        if (!c.profileFails) sdk().config().requestsFail = true;  // the profile has been answered already
        ASSERT_TRUE(pump([&] { return noConnection() && settled(); }));
        EXPECT_FALSE(lobbyBuilt());
        // userStartup waits for both the profile and the friends, so in neither case has it been
        // sent.
        EXPECT_EQ(receivedCount("userStartup"), startups);
        loop.advance(0.5);  // as the player sees it, faded in
        saveStage(std::string("social_start_failed_") + c.road);

        // Still failing: the message comes again, never a screen without input.
        closeNoConnection();
        // The message just closed no longer counts, so this waits for a second one, raised by the
        // new attempt.
        ASSERT_TRUE(pump([&] { return noConnection() && settled(); }));
        EXPECT_EQ(receivedCount("userInfo"), refreshes) << "no player yet, nothing to refresh";

        // The network is back: the next close reaches the lobby as the social player.
        sdk().config().requestsFail = false;
        // The same button now leads on: closing the message starts the social loading again, and
        // this time it is answered.
        closeNoConnection();
        ASSERT_TRUE(pump([&] { return lobbyBuilt() && settled(); }));
        EXPECT_EQ(model->currentUser->uid, kMe);
        EXPECT_FALSE(model->isDemoUser);
        // The player comes in as the social user; the failed attempts did not turn the launch into
        // a guest's.
        EXPECT_EQ(lastReceived("userStartup").value("mode", ""), "facebook");
        loop.advance(1);
        EXPECT_EQ(blockers(), 0);
        EXPECT_FALSE(noConnection());
        dropRoot();
        modelReady = 0;
        // The logs belong to the fixture, not to the root, so dropRoot() isn't relied on to empty
        // them.
        sent.clear();
        answered.clear();
    }
}

TEST_F(SocialLoginFlowTest, AFailedVersionCheckAtLaunchLeavesAWayToTheLobby) {
    // The version check leaves first and fails; the start requests follow the profile,
    // and the player closes the message while the slot list is still out.
    ASSERT_TRUE(server->game().locked([](devserver::GameServer& g) {
        // One fault answers the version check with error 100, the other leaves the slot list
        // unanswered. Both texts must be accepted, or the test stops here.
        return g.faults().setFromText("getStartSettings=err:100") && g.faults().setFromText("slotMenu=stall");
    }));
    start(social(true));
    // settled() can't be part of this wait: the stalled slotMenu request stays in flight.
    ASSERT_TRUE(pump([&] { return noConnection() && receivedCount("slotMenu") == 1; }));
    EXPECT_FALSE(lobbyBuilt());
    loop.advance(0.5);
    saveStage("launch_check_failed");
    // Cleared before the message is closed, since closing it sends the start requests again and
    // these need ordinary answers.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    closeNoConnection();
    ASSERT_TRUE(pump([&] { return lobbyBuilt() && settled(); }));
    EXPECT_EQ(model->currentUser->uid, kMe);
    // One request from the stalled start and one from the restart. A higher count would mean that
    // the start ran more than once after the close.
    EXPECT_EQ(receivedCount("slotMenu"), 2u);
    loop.advance(1);
    // The lock of the abandoned start must be gone as well, or the lobby would be up but take no
    // input.
    EXPECT_EQ(blockers(), 0);
    EXPECT_FALSE(noConnection());
}
