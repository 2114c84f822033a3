// The web build's document root, started with a stand-in of the hosting page against
// the stand-in game server: nobody is logged in, so no start request goes out until
// the page's social script brings a profile; then the lobby is built.
#include <gtest/gtest.h>

#include "MainContextAndroidPlay.h"
#include "model/vo/UserVO.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Context.h"
#include "services/FBServiceWeb.h"
#include "support/game/WebFlow.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/mediators/ApplicationMediatorMobile.h"
#include "controller/LockAppCommand.h"
#include "framework/managers/PopupManager.h"
#include "modules/common/view/TwinButton.h"
#include "support/Pointer.h"
#include "view/slots/popups/LoginMobilePopup.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/elements/LoginPopupContent.h"

using namespace velmar;
using vp::Json;

using WebRootTest = vt::WebFlow;

TEST_F(WebRootTest, StartsWithoutALoginAndBuildsTheLobbyOnceThePageBringsAProfile) {
    if (!hasArt()) GTEST_SKIP() << "no generated art";
    page->graph["GET /me"] = {Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}, {"gender", "female"}}, nullptr};
    page->graph["GET /me/friends"] = {Json::array({{{"id", "2002"}, {"name", "Bo Chen"}, {"installed", true}}}), nullptr};
    openPage({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::dynamic_pointer_cast<MainContext>(root->context()));
    ASSERT_TRUE(fb()) << "the web build's identity service";
    auto* mediator = root->context()->mediatorMap().mediatorOf(*view);
    EXPECT_TRUE(dynamic_cast<ApplicationMediator*>(mediator));
    EXPECT_FALSE(dynamic_cast<ApplicationMediatorMobile*>(mediator)) << "the device's mediator is not the web's";
    EXPECT_EQ(page->calls(), std::vector<std::string>{"init " + FBServiceWeb::FB_APP_ID()});

    loop.advance(1);
    EXPECT_EQ(receivedCount("userStartup"), 0u) << "no profile, no start";
    EXPECT_FALSE(view->inited());
    EXPECT_TRUE(top<LoginMobilePopup>()) << "the login dialog asks who plays";

    // The page's social script answers for the player (as a login with a token would start it).
    fb()->getCurrentUserData("page-token");
    ASSERT_TRUE(pump([&] { return view->inited() && idle(); }, 30));
    EXPECT_EQ(model->currentUser->uid, "2001");
    const Json startup = lastReceived("userStartup");
    EXPECT_EQ(startup.value("mode", ""), "facebook");
    EXPECT_EQ(startup.value("name", ""), "Ann Lee");
    EXPECT_TRUE(fb()->checkLoggedInFacebook());
    saveStage("web_root_lobby");
}

TEST_F(WebRootTest, AStartSettingsRequestThatFailsOrNeverAnswersEndsInNoConnectionWhoseCloseAsksAgain) {
    if (!hasArt()) GTEST_SKIP() << "no generated art";
    fault = "getStartSettings=stall";
    openPage({});
    ASSERT_FALSE(HasFatalFailure());
    auto first = top<LoginMobilePopup>();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->_closeBtn->base()->visible()) << "the dialog is left by a login or the guest entry only";
    auto noConnectionShown = [&] {
        auto message = top<SmallPopup>();
        return message && message->popupType == SmallPopup::CONNECTION_PROBLEMS && !message->closed();
    };
    auto closeMessage = [&] {
        loop.advance(0.5);
        ASSERT_EQ(LockAppCommand::blockerCount(*stage), 0);
        vt::tap(*input, *top<SmallPopup>()->skin()->getChildByName("mcOKButton"));
    };
    // No answer: the request gives up after its idle time, and the player is told.
    ASSERT_TRUE(pump([&] { return noConnectionShown(); }, 20));
    EXPECT_FALSE(first->content()->visible());
    loop.advance(0.5);
    saveStage("web_start_settings_failed");

    // A failed answer next time: told again.
    server->game().locked([](devserver::GameServer& g) { g.faults().setFromText("getStartSettings=err:100"); });
    closeMessage();
    ASSERT_TRUE(pump([&] { return noConnectionShown() && idle(); }));
    EXPECT_EQ(receivedCount("getStartSettings"), 2u);

    // The server answers: the dialog offers the login and the guest entry, and the guest plays.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    closeMessage();
    ASSERT_TRUE(pump([&] {
        auto dialog = top<LoginMobilePopup>();
        return dialog && dialog->content()->visible() && idle();
    }));
    loop.advance(0.5);
    auto dialog = top<LoginMobilePopup>();
    EXPECT_NE(dialog, first) << "the dialog left waiting gave way to one that asks again";
    EXPECT_FALSE(first->stage());
    EXPECT_EQ(PopupManager::popupCount(), 1u);
    EXPECT_EQ(LockAppCommand::blockerCount(*stage), 0);
    ASSERT_TRUE(dialog->content()->demoButton()->base()->visible());
    vt::tap(*input, *dialog->content()->demoButton()->base());
    ASSERT_TRUE(pump([&] { return view->inited() && idle(); }));
    EXPECT_EQ(receivedCount("userStartupDemo"), 1u);
}
