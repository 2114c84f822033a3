// The lobby's social popups from the device build's own composition root, against
// the stand-in server with its social cast, over HTTPS on the virtual clock:
// scratch cards and start-up notices through the popup queue, the gift lists, the
// leaderboard and the login dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "VelmarSlotsAndroidPlay.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/PresentVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/components/LobbyPopups.h"
#include "view/components/TopPanel.h"
#include "view/slots/popups/ChipsSalePopup.h"
#include "view/slots/popups/CollectGiftsPopup.h"
#include "view/slots/popups/DemoLoginPopup.h"
#include "view/slots/popups/InfoMessagePopup.h"
#include "view/slots/popups/LeaderboardPopup.h"
#include "view/slots/popups/LoginMobilePopup.h"
#include "view/slots/popups/ScratchCardPopup.h"
#include "view/slots/popups/SendGiftPopup.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/elements/CollectGiftsItem.h"
#include "view/slots/popups/elements/LeaderboardPopupItem.h"
#include "view/slots/popups/elements/LoginPopupContent.h"
#include "view/slots/popups/elements/ScratchCard.h"
#include "view/slots/popups/elements/ScratchCardItem.h"
#include "view/slots/popups/elements/SelectFriendsForGiftsItem.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

// Starts the whole game against the test server for each test and gives the tests their tools:
// taps through the input router, a look at the server's own players, and pictures of the top
// popup. Derived fixtures change the server through configure().
class SocialPopupsFlow : public vt::DeviceFlow {
protected:
    // The server as each test wants it, before the game starts.
    virtual void configure(devserver::ServerConfig&) {}

    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test has to check for the
        // art itself.
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("social-popups");
        auto o = servingArt();
        useServerClock(o);
        o.game.socialCast = true;
        // Called after the social cast is switched on, so that an override can switch it off
        // again, and before startGame(), so that the first requests already meet the wanted
        // server.
        configure(o.game);
        stage->setStageSize(1024, 768);
        startGame(o);
    }

    // A null target fails the test but returns from this helper alone; the test body carries on
    // with its next line.
    void tap(const vp::DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        vt::tap(*input, *target);
    }
    void tap(TwinButton* button) {
        ASSERT_TRUE(button);
        tap(button->base());
    }
    // The text in the top panel, with a comma between thousands. It counts up to a new balance, so
    // tests let five seconds pass before reading it, while the model's number is there earlier.
    std::string credits() const { return view->topPanel()->getChild<vp::TextField>("tfCredits")->text(); }
    // A player is found by uid and mode together: the guest under "native", the social friends
    // under "facebook". The result is dereferenced unchecked, so the player must already exist on
    // the server.
    devserver::Player& serverPlayer(const std::string& uid, const std::string& mode = "native") {
        return *server->game().locked([&](devserver::GameServer& g) { return g.players().find(uid, mode); });
    }
    std::string guestUid() const { return model->currentUser->uid.value_or(""); }
    // Pumps until every picture now loading has shown and faded in.
    void letPicturesShow() {
        loop.advance(0.1);
        settle();
        // The condition never comes true, so this pumps for the full time given instead of
        // stopping early.
        pump([] { return false; }, 1.0);
        loop.advance(0.6);
    }
    // The top popup alone, where it stands: the lobby behind it (and the locker's
    // picture of it) moves with the network's timing.
    void expectGolden(const std::string& name) {
        auto popup = PopupManager::getLastPopup();
        ASSERT_TRUE(popup);
        // Drawn over a plain colour at the stage's size, so that nothing but the popup can change
        // the picture.
        const vp::Image frame = vt::renderScene(*popup, 1024, 768, 0xFF3A1A5Au);
        // Kept before the comparison, so the frame is there to look at when it does not match.
        vt::keepForReview(frame, name);
        EXPECT_TRUE(vt::matchesGolden(frame, name));
    }
    // Scratches `cell`, waits for the answer and for the card to take picks again.
    void scratchCell(const std::shared_ptr<ScratchCard>& card, unsigned cell) {
        // Counted before the tap, so that an answer already in cannot pass for the one to this
        // pick.
        const std::size_t before = answered.size();
        tap(card->items().at(cell));
        ASSERT_TRUE(pump([&] { return answered.size() > before; }));
        loop.advance(0.35);
    }
};

// The server pays 125 for a pick and announces another card until a test changes that; the three
// picks of one card bring 375.
class ScratchCardsFlow : public SocialPopupsFlow {
    void configure(devserver::ServerConfig& c) override {
        c.anotherScratchCard = true;
        c.scratchPrize = 125;
    }
};

}  // namespace

TEST_F(ScratchCardsFlow, ACardWithAnotherBehindItThenTheNoticesOneAfterAnother) {
    auto first = top<ScratchCardPopup>();
    ASSERT_TRUE(first) << "the start data's card shows first";
    const std::uint32_t before = model->currentUser->credits;
    const std::size_t mark0 = mark();
    for (unsigned cell : {0u, 4u, 8u}) scratchCell(first->content(), cell);
    // One request per pick, and none besides while the card is being played.
    EXPECT_EQ(methodsSince(mark0), (std::vector<std::string>{"getScratchResult", "getScratchResult", "getScratchResult"}));
    EXPECT_EQ(first->content()->items()[4]->getChild<vp::TextField>("tfLabel")->text(), "$125");
    EXPECT_FALSE(stage->getChildByName("appRequestBlocker"));  // picks lock nothing
    // The answers have already raised the model's balance: three times 125.
    EXPECT_EQ(model->currentUser->credits, before + 375);
    EXPECT_TRUE(first->hasAnotherCard());
    // The finished card is still up: scratchCell() has let just 0.35 seconds pass since the third
    // answer.
    EXPECT_EQ(top<ScratchCardPopup>(), first);
    // With those 0.35 seconds this makes 1.05, just past the second after which the card leaves.
    loop.advance(0.7);  // a second after the third answer
    EXPECT_NE(top<ScratchCardPopup>(), first);
    // The guest started with 10000; the first card's 375 are on top.
    EXPECT_EQ(model->currentUser->credits, 10375u);  // published as the card left

    // The coin sale, queued with the card, comes next; the picture notice joined
    // the queue once its picture showed; the second card waits behind both.
    auto sale = top<ChipsSalePopup>();
    ASSERT_TRUE(sale);
    loop.advance(0.5);
    expectGolden("popup_chips_sale");
    tap(sale->okButton.get());
    loop.advance(0.5);
    auto info = top<InfoMessagePopup>();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->pictureShown());
    EXPECT_EQ(info->picture()->src(), "https://" + server->hostPort() + "/" + devserver::kNoticePicture);
    letPicturesShow();
    expectGolden("popup_info_message");
    tap(info->okButton.get());
    loop.advance(0.5);

    auto second = top<ScratchCardPopup>();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The second card starts untouched, with nothing carried over from the first.
    for (const auto& cell : second->content()->items()) EXPECT_FALSE(cell->revealed());
    // Changed under the server's lock and before the first pick, so that the answers for this card
    // announce no further one.
    server->game().locked([](devserver::GameServer& g) { g.config().anotherScratchCard = false; });
    scratchCell(second->content(), 2);
    expectGolden("popup_scratch_card");
    scratchCell(second->content(), 3);
    scratchCell(second->content(), 7);
    loop.advance(1.0);
    EXPECT_EQ(PopupManager::popupCount(), 0u) << "the last card said no further card";
    loop.advance(5);  // the balance counts up
    // 10000 and two cards of 375 each.
    EXPECT_EQ(credits(), "10,750");
    EXPECT_EQ(serverPlayer(guestUid()).credits, 10750u);
}

TEST_F(ScratchCardsFlow, ACardClosedEarlyForfeitsItsPicksAndAnswersAfterItReachNobody) {
    auto card = top<ScratchCardPopup>();
    ASSERT_TRUE(card);
    // Nothing is pumped between this tap and the close, so the answer cannot come in between.
    tap(card->content()->items()[1]);
    tap(card->_closeBtn.get());  // the answer is still out
    // Waits for the outstanding answer, so that the check below runs after it has arrived and not
    // merely before.
    ASSERT_TRUE(settle());
    loop.advance(0.5);
    EXPECT_FALSE(top<ScratchCardPopup>());
    EXPECT_FALSE(card->content()->items()[1]->revealed()) << "nothing revealed after the close";
    // The server credited the pick all the same: the player's data asked behind it brings that.
    EXPECT_EQ(count("userInfo"), 1);
    loop.advance(5);
    EXPECT_EQ(model->currentUser->credits, serverPlayer(guestUid()).credits);
    // 10000 and the one forfeited pick's 125.
    EXPECT_EQ(credits(), "10,125");
    // The closed card does not hold up the queue: the coin sale takes its turn.
    EXPECT_TRUE(top<ChipsSalePopup>());
}

TEST_F(ScratchCardsFlow, AnAnswerAfterItsCardClosedDoesNotReachTheNextCard) {
    // The first answer says another card follows; the second comes late.
    auto fault = [&](const char* f) { server->game().locked([&](devserver::GameServer& g) { return g.faults().setFromText(f); }); };
    fault("getScratchResult=post:hasAnotherCard=true");
    auto first = top<ScratchCardPopup>();
    ASSERT_TRUE(first);
    scratchCell(first->content(), 0);
    EXPECT_TRUE(first->hasAnotherCard());
    fault("getScratchResult=late-card:4000");
    // The first pick is settled on both sides here, so a difference found later can come from the
    // second pick alone.
    EXPECT_EQ(model->currentUser->credits, serverPlayer(guestUid()).credits);
    // The second pick is out when the card is closed; the notices queued with the
    // card go by and the next card opens before that answer comes.
    const std::size_t before = answered.size();
    tap(first->content()->items()[4]);
    tap(first->_closeBtn.get());
    loop.advance(0.5);
    // The notices are tapped away only if they are up; this test is about the card behind them,
    // not about their order.
    if (auto sale = top<ChipsSalePopup>()) tap(sale->okButton.get());
    loop.advance(0.5);
    if (auto info = top<InfoMessagePopup>()) tap(info->okButton.get());
    loop.advance(0.5);
    auto second = top<ScratchCardPopup>();
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    // The rest of the test depends on this: had the answer come already, it would have met no new
    // card.
    ASSERT_EQ(answered.size(), before) << "the answer is still out";
    // The late answer, awaited with virtual time standing (it comes within the idle time-out).
    ASSERT_TRUE(vt::pumpFrozen(loop, data->http(), [&] { return answered.size() > before; }, 10));
    loop.advance(0.5);
    for (const auto& cell : second->content()->items()) EXPECT_FALSE(cell->revealed()) << "not the new card's answer";
    ASSERT_TRUE(settle());
    loop.advance(5);
    EXPECT_EQ(model->currentUser->credits, serverPlayer(guestUid()).credits) << "once, through the player's data";
    // 10000 and two picks of 125. The late answer and the player's data both know of the second
    // pick, yet it counts once; twice would give 10,375.
    EXPECT_EQ(credits(), "10,250");

    // The new card takes its own pick and reveals its own answer.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    scratchCell(second->content(), 8);
    EXPECT_TRUE(second->content()->items()[8]->revealed());
    EXPECT_EQ(second->content()->items()[8]->getChild<vp::TextField>("tfLabel")->text(), "$125");
    // The third pick's prize is in the model straight from its answer, with no detour through the
    // player's data.
    EXPECT_EQ(model->currentUser->credits, serverPlayer(guestUid()).credits);
}

TEST_F(SocialPopupsFlow, GiftsSentAreNotOfferedAgainWithinTheirWindow) {
    // The queue is emptied first, so that the later counts of zero popups speak of the gift popup
    // alone.
    PopupManager::closeAllPopups();  // the start's card and notices
    loop.advance(0.5);
    ASSERT_TRUE(model->currentUser->socialProfile);
    auto& friends = model->currentUser->socialProfile->fbFriends;
    for (const char* uid : {"100000000000001", "100000000000002", "100000000000003"}) {
        auto f = std::make_shared<FriendVO>();
        f->uid = uid;
        // The uids have fifteen digits, so index 14 is the last one: "Friend 1" to "Friend 3".
        f->userName = std::string("Friend ") + uid[14];
        f->installed = true;
        friends.push_back(f);
    }
    auto popup = std::dynamic_pointer_cast<SendGiftPopup>(LobbyPopups::showSendGift());
    ASSERT_EQ(popup->items().size(), 3u);
    EXPECT_FALSE(popup->sendButton()->enabled());
    // Installed friends come in the reverse of the profile's order.
    EXPECT_EQ(popup->items()[0]->itemData()->uid, "100000000000003");
    // The list is reversed, so item 2 is friend 1 and item 0 is friend 3; the request below names
    // them in this order of tapping.
    tap(popup->items()[2]);
    tap(popup->items()[0]);
    EXPECT_TRUE(popup->sendButton()->enabled());
    letPicturesShow();
    expectGolden("popup_send_gift");
    const std::size_t before = mark();
    tap(popup->sendButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"sendGift"});
    EXPECT_EQ(sent.back().second["recipientUid"], (vp::Json{"100000000000001", "100000000000003"}));
    // The gift has reached the friend's own player on the server, not just the request log.
    EXPECT_EQ(serverPlayer("100000000000001", "facebook").gifts.size(), 1u);
    loop.advance(0.5);
    // The popup has closed itself after sending; no close button was tapped.
    EXPECT_EQ(PopupManager::popupCount(), 0u);

    // Sent twice within twelve hours: the two friends are not offered again.
    popup = std::dynamic_pointer_cast<SendGiftPopup>(LobbyPopups::showSendGift());
    // Three friends less the two just served. The one left is the middle one, who was not chosen.
    ASSERT_EQ(popup->items().size(), 1u);
    EXPECT_EQ(popup->items()[0]->itemData()->uid, "100000000000002");
    tap(popup->_closeBtn.get());
    loop.advance(0.5);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}

TEST_F(SocialPopupsFlow, ReceivedGiftsAreCollectedAndRemovedRowByRow) {
    PopupManager::closeAllPopups();
    loop.advance(0.5);
    auto popup = std::dynamic_pointer_cast<CollectGiftsPopup>(LobbyPopups::showCollectGifts());
    tap(popup->_closeBtn.get());  // the close button works before the list is in
    loop.advance(0.5);
    // The queue is empty again, so the popup opened next is a new one and not the closed one.
    EXPECT_EQ(PopupManager::popupCount(), 0u);

    popup = std::dynamic_pointer_cast<CollectGiftsPopup>(LobbyPopups::showCollectGifts());
    std::size_t before = mark();
    // The test asks for the list itself over the module bus; the popup stays without gifts until
    // the answer is in.
    root->context()->moduleBus().dispatchEvent(PopupEvent(PopupEvent::GIFTS_LIST_REQUEST));
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"giftsList"});
    ASSERT_EQ(popup->presents().size(), 4u);
    // Looks the row up anew on each call, because the rows move up when a gift leaves. The popup
    // is captured by reference, so the lambda follows the variable and not one particular popup.
    auto row = [&](int i) { return std::dynamic_pointer_cast<CollectGiftsItem>(popup->container()->content()->getChildAt(i)); };
    EXPECT_EQ(row(0)->getChild<vp::TextField>("tfName")->text(), "Ava Morgan");
    EXPECT_EQ(row(1)->getChild<vp::TextField>("tfAmount")->text(), "Send you 200");
    letPicturesShow();
    expectGolden("popup_collect_gifts");

    before = mark();
    tap(row(0)->collectButton());
    EXPECT_EQ(popup->presents().size(), 3u);  // out at once
    ASSERT_TRUE(settle());
    // The player's data is asked for after the gift request, and that is how the new balance gets
    // to the game.
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"collectGift", "userInfo"}));
    // The mark is a position in the list of sent requests, so this is the first one since the tap:
    // the collecting.
    EXPECT_EQ(sent[before].second["sendBack"], true);
    EXPECT_EQ(serverPlayer("100000000000001", "facebook").gifts.size(), 1u) << "one sent back";
    before = mark();
    loop.advance(0.3);
    // The first row is now the gift of 200 that stood second before.
    tap(row(0)->removeButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"removeGift", "userInfo"}));
    // Four gifts less one collected and one removed.
    EXPECT_EQ(serverPlayer(guestUid()).gifts.size(), 2u);
    tap(popup->_closeBtn.get());
    loop.advance(5);
    // 10000 and the collected gift's 100; the removed gift of 200 pays nothing.
    EXPECT_EQ(credits(), "10,100");
}

TEST_F(SocialPopupsFlow, LeaderboardListsTheServersOrderWithPlaceMarks) {
    PopupManager::closeAllPopups();
    loop.advance(0.5);
    auto popup = std::dynamic_pointer_cast<LeaderboardPopup>(LobbyPopups::showLeaderboard());
    // Opening the popup does not fill it here; the rows come with the answer to this request.
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::LEADERBOARD_DATA_REQUEST));
    ASSERT_TRUE(settle());
    auto rows = popup->container()->content();
    ASSERT_EQ(rows->numChildren(), 10);
    // A null from the cast would mean a row of another type; the checks below read through it
    // directly.
    auto row = [&](int i) { return std::dynamic_pointer_cast<LeaderboardPopupItem>(rows->getChildAt(i)); };
    EXPECT_EQ(row(0)->getChild<vp::TextField>("tfName")->text(), "Ava Morgan");
    EXPECT_EQ(row(0)->getChild<vp::TextField>("tfLevel")->text(), "42");
    // The money stands as the server's plain digits, without the commas of the top panel.
    EXPECT_EQ(row(0)->getChild<vp::TextField>("tfMoney")->text(), "1875400");
    // The fourth row is the first without a place mark of its own, so it shows the small mark with
    // its number.
    EXPECT_TRUE(row(3)->getChildByPath("mcPlaceSelector.mcPlaceSmall")->visible());
    EXPECT_EQ(row(3)->getChild<vp::TextField>("mcPlaceSelector.mcPlaceSmall.tfLabel")->text(), "4");
    EXPECT_TRUE(popup->scrollBar()->visible());
    letPicturesShow();
    expectGolden("popup_leaderboard");
}

TEST_F(SocialPopupsFlow, TheGuestPromptMergesOnLoginAndItsCloseKeepsTheGuest) {
    PopupManager::closeAllPopups();
    loop.advance(0.5);
    auto prompt = std::dynamic_pointer_cast<DemoLoginPopup>(LobbyPopups::showGuestPrompt());
    loop.advance(0.5);
    expectGolden("popup_guest_prompt");
    tap(prompt->_closeBtn.get());
    loop.advance(0.5);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    // Closing the prompt changes nothing about the player: the guest goes on as a guest.
    EXPECT_TRUE(model->isDemoUser);
}

// The base fixture switches the social cast on before calling this, so it has to be switched off
// here.
class LoginFlow : public SocialPopupsFlow {
    void configure(devserver::ServerConfig& c) override { c.socialCast = false; }
};

TEST_F(LoginFlow, TheLoginDialogOffersTheGuestEntryAndStartsItWithTwoRequests) {
    auto popup = std::dynamic_pointer_cast<LoginMobilePopup>(LobbyPopups::showLoginPopup());
    EXPECT_FALSE(popup->content()->visible()) << "hidden until the start settings are in";
    // The dialog has asked for the start settings; the guest button can be judged once they are
    // in.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(popup->content()->visible());
    EXPECT_TRUE(popup->content()->demoButton()->base()->visible());
    EXPECT_FALSE(popup->_closeBtn->base()->visible()) << "no way out but a login or the guest entry";
    loop.advance(0.5);
    expectGolden("popup_login");
    const std::size_t before = mark();
    tap(popup->content()->demoButton());
    // Checked straight after the tap, before any answer is pumped in: the dialog does not wait for
    // the guest's start to succeed.
    EXPECT_TRUE(popup->closed()) << "closed before the answers";
    ASSERT_TRUE(settle());
    // The guest's start data is asked for first, then the slot menu.
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"userStartupDemo", "slotMenu"}));
}

// No guest entry and a required update: the login dialog has to leave out one button and put a
// second popup above itself.
class LoginWithoutGuestFlow : public SocialPopupsFlow {
    void configure(devserver::ServerConfig& c) override {
        c.socialCast = false;
        c.demoAvailable = 0;
        c.needUpdate = true;
    }
};

TEST_F(LoginWithoutGuestFlow, NoGuestEntryAnUpdateAboveAndACompletedLoginClosesBothDialogs) {
    // This prompt comes from the launch. It is closed here so that the one found later can only
    // have come with the login dialog.
    ASSERT_TRUE(top<SmallPopup>()) << "the launch's version check asked for the update already";
    PopupManager::closeAllPopups();
    loop.advance(0.5);
    auto popup = std::dynamic_pointer_cast<LoginMobilePopup>(LobbyPopups::showLoginPopup());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(popup->content()->visible());
    EXPECT_TRUE(popup->content()->loginButton()->base()->visible());
    EXPECT_FALSE(popup->content()->demoButton()->base()->visible());
    auto update = top<SmallPopup>();
    ASSERT_TRUE(update) << "the update prompt covers the login dialog";
    EXPECT_EQ(update->popupType, SmallPopup::UPDATE_APP_CONTENT);
    // Closing the update prompt must uncover the very same login dialog, still open, and not a new
    // one.
    PopupManager::closePopup(update);
    loop.advance(0.5);
    ASSERT_EQ(top<LoginMobilePopup>(), popup);

    // The guest prompt goes up while the login dialog is still open, so one response has two
    // dialogs to close.
    auto prompt = std::dynamic_pointer_cast<DemoLoginPopup>(LobbyPopups::showGuestPrompt());
    // The response is dispatched by hand, so no login takes place; what counts is that both
    // dialogs listen for it on the module bus.
    root->context()->moduleBus().dispatchEvent(PopupEvent(PopupEvent::LOGIN_RESPONSE));
    // Both are closed within the dispatch; the half second below is for leaving the screen.
    EXPECT_TRUE(prompt->closed());
    EXPECT_TRUE(popup->closed());
    loop.advance(0.5);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    root->context()->moduleBus().dispatchEvent(PopupEvent(PopupEvent::LOGIN_RESPONSE));  // heard by nobody now
}
