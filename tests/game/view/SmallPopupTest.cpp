/*
 * Drives the small popup through its kinds and reads the outcome from the named children of its
 * skin: the visible content, the header's frame, the texts, the badge and the buttons. A test
 * hands a kind and its JSON data to initInstance, then inspects the skin or dispatches clicks and
 * records the events in order. The special offer popup is held to the same closing rule, that
 * repeated closing gives a single close event. The clip library is shared by the whole process, so
 * it is loaded before and cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "events/PopupEvent.h"
#include "platform/core/Scheduler.h"
#include "platform/media/Sound.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "support/SoundTrace.h"
#include "velmar/BuildSettings.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"

namespace velmar {
namespace {

class SmallPopupTest : public ::testing::Test {
protected:
    vp::ManualLoop loop;
    void SetUp() override {
        auto& lib = vp::ClipLibrary::instance();
        // Symbols left by an earlier test in the same process would otherwise stay beside the ones
        // loaded here.
        lib.clear();
        // loadFile returns an error text, and an empty one means success.
        ASSERT_EQ(lib.loadFile(std::filesystem::path(build::kBuildPackageDir) / "library.vsm"), "");
    }
    void TearDown() override { vp::ClipLibrary::instance().clear(); }

    static vp::DisplayObjectPtr child(SmallPopup& p, const std::string& name) { return p.skin()->getChildByPath(name); }
    // Names the content clips that exist and are visible, in the order of the list. Comparing the
    // result with a single name checks two things at once: that the right clip is shown and that
    // the others are hidden.
    static std::vector<std::string> visibleContents(SmallPopup& p) {
        std::vector<std::string> out;
        for (const char* c : {"mcNewLevelContent", "mcPurchaseContent", "mcNoInternetConnection", "mcRateAppContent",
                              "mcFreespinContent", "mcBonusContent", "mcAchievmentContent", "mcUpdateApp",
                              "mcFreeCoinsReady", "mcFailedToConnect", "mcCustomMessage", "mcQuestion",
                              "mcQuestCompleteContent"})
            if (auto o = child(p, c); o && o->visible()) out.push_back(c);
        return out;
    }
    static int header(SmallPopup& p) { return p.skin()->getChild<vp::MovieClip>("mcHeader")->currentFrame(); }
    static std::string text(SmallPopup& p, const std::string& path) {
        auto tf = p.skin()->getChild<vp::TextField>(path);
        return tf ? tf->text() : "<none>";
    }
};

TEST_F(SmallPopupTest, EachKindShowsItsContentHeaderAndButtons) {
    struct Case {
        const char* kind;
        const char* content;
        int header;
        bool closeButton;
    };
    // Header frames are shared between kinds: both connection kinds use frame 2, while the free
    // coins and the bonus use frame 1. Of these kinds only rating and bonus offer the close
    // button.
    const Case cases[] = {
        {SmallPopup::CONNECTION_PROBLEMS, "mcNoInternetConnection", 2, false},
        {SmallPopup::CUSTOM_MESSAGE_CONTENT, "mcCustomMessage", 6, false},
        {SmallPopup::RATE_APP_CONTENT, "mcRateAppContent", 3, true},
        {SmallPopup::UPDATE_APP_CONTENT, "mcUpdateApp", 4, false},
        {SmallPopup::FREE_COINS_READY_CONTENT, "mcFreeCoinsReady", 1, false},
        {SmallPopup::FAILED_TO_CONNECT_CONTENT, "mcFailedToConnect", 2, false},
        {SmallPopup::QUESTION_CONTENT, "mcQuestion", 5, false},
        {SmallPopup::BONUS_CONTENT, "mcBonusContent", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SmallPopup p;
        // A new popup is made for each kind, so nothing shown for the previous one can carry over.
        p.initInstance(c.kind, vp::Json::object());
        EXPECT_EQ(p.popupType, c.kind);
        EXPECT_EQ(visibleContents(p), std::vector<std::string>{c.content});
        EXPECT_EQ(header(p), c.header);
        EXPECT_EQ(child(p, "mcCloseBtn")->visible(), c.closeButton);
    }
    // An unknown kind with null data is accepted. It shows no content, keeps header frame 1 and
    // leaves the close button visible, so the popup can still be dismissed.
    SmallPopup unknown;
    unknown.initInstance("no such kind", nullptr);
    EXPECT_TRUE(visibleContents(unknown).empty());
    EXPECT_EQ(header(unknown), 1);
    EXPECT_TRUE(child(unknown, "mcCloseBtn")->visible());
}

TEST_F(SmallPopupTest, TextsOfTheKinds) {
    SmallPopup freespins;
    // Coins are grouped by thousands, so 1234567 is shown as "1,234,567".
    freespins.initInstance(SmallPopup::FREESPIN_CONTENT, {{"freespinCount", 10}, {"totalWin", 1234567}});
    EXPECT_EQ(text(freespins, "mcFreespinContent.tfFreespinCount"), "10");
    EXPECT_EQ(text(freespins, "mcFreespinContent.tfCoinsCount"), "1,234,567");

    SmallPopup message;
    message.initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, {{"message", "Two\nlines"}});
    auto tf = message.skin()->getChild<vp::TextField>("mcCustomMessage.message_txt");
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "Two\nlines");
    // The position below depends on the measured height, so a height of zero would make the
    // centring check say nothing.
    EXPECT_GT(tf->textHeight(), 0);
    // The text is centred in the message band: half of the height left over lies above it, so a
    // text 20 shorter than the band starts at y = 10.
    EXPECT_DOUBLE_EQ(tf->y(), (SmallPopup::MESSAGE_BAND_HEIGHT - tf->textHeight()) / 2);
}

TEST_F(SmallPopupTest, OkSendsTheKindsRequestThenOneCloseOnly) {
    SmallPopup p;
    p.initInstance(SmallPopup::RATE_APP_CONTENT, nullptr);
    std::vector<std::string> events;
    (void)p.addEventListener(PopupEvent::RATE_APP_REQUEST, [&](vp::Event& e) { events.push_back(e.type()); });
    (void)p.addEventListener("close", [&](vp::Event& e) { events.push_back(e.type()); });
    // The first click sends the request and then the close. The second click and the close button
    // must add nothing, because the popup has already closed.
    child(p, "mcOKButton")->dispatchEvent("click");
    child(p, "mcOKButton")->dispatchEvent("click");
    child(p, "mcCloseBtn")->dispatchEvent("click");
    EXPECT_EQ(events, (std::vector<std::string>{PopupEvent::RATE_APP_REQUEST, "close"}));
}

TEST_F(SmallPopupTest, RewardKindsPlayTheAchievementSoundAndAnAchievementShowsItsBadge) {
    struct Case {
        const char* kind;
        vp::Json data;
        bool sound;
        const char* badge;  // "" none
    };
    // An achievement's badge depends on its type and params: moneyGet with 50000 gives
    // "mcMoney50K" and sendGift with 150 gives "mcSend150Gifts". The facebookLike row gets its
    // badge with params 7, and collectGift with 75 gets none. Buying coins is the one kind here
    // without the sound.
    const Case cases[] = {
        {SmallPopup::FREESPIN_CONTENT, {{"freespinCount", 10}, {"totalWin", 999}}, true, ""},
        {SmallPopup::BONUS_CONTENT, {{"win", 5}}, true, ""},
        {SmallPopup::QUEST_COMPLETION_CONTENT, {{"reward", 5}}, true, ""},
        {SmallPopup::COIN_BUY_CONTENT, {{"amount", 5}}, false, ""},
        {SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "moneyGet"}, {"params", 50000}, {"reward", 2500}}, true, "mcMoney50K"},
        {SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "facebookLike"}, {"params", 7}, {"reward", 1}}, true, "mcFacebookItem"},
        {SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "collectGift"}, {"params", 75}, {"reward", 1}}, true, ""},
        {SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "sendGift"}, {"params", 150}, {"reward", 1}}, true, "mcSend150Gifts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.data.dump());
        // The sound engine is shared, so a sound started by the previous row would otherwise count
        // for this one.
        vp::SoundEngine::instance()->clearTrace();
        auto p = std::make_shared<SmallPopup>();
        p->initInstance(c.kind, c.data);
        EXPECT_EQ(vt::soundStarted("sndAchievment"), c.sound);
        const std::string badge = c.badge;
        if (badge.empty()) {
            EXPECT_FALSE(p->badge());
        } else {
            ASSERT_TRUE(p->badge());
            // The badge must hang inside the achievement content, not on the skin itself, so that
            // it is shown and hidden with that content.
            EXPECT_EQ(p->badge()->parent(), child(*p, "mcAchievmentContent").get());
            EXPECT_DOUBLE_EQ(p->badge()->x(), 0);
            EXPECT_TRUE(std::dynamic_pointer_cast<vp::DisplayObjectContainer>(p->badge())->getChildByName("itemActive"));
        }
    }
    SmallPopup achievement;
    // The coin field shows the reward of 2500, not the 10000 in params that belongs to the
    // achievement.
    achievement.initInstance(SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "moneyGet"}, {"params", 10000}, {"reward", 2500}});
    EXPECT_EQ(text(achievement, "mcAchievmentContent.tfCoinsCount"), "2,500");
}

TEST_F(SmallPopupTest, TheUpdateKindsOkAsksForTheUpdatePage) {
    SmallPopup p;
    p.initInstance(SmallPopup::UPDATE_APP_CONTENT, vp::Json::object());
    std::vector<std::string> events;
    (void)p.addEventListener(PopupEvent::UPDATE_APP_CONTENT, [&](vp::Event& e) { events.push_back(e.type()); });
    (void)p.addEventListener("close", [&](vp::Event& e) { events.push_back(e.type()); });
    child(p, "mcOKButton")->dispatchEvent("click");
    EXPECT_EQ(events, (std::vector<std::string>{PopupEvent::UPDATE_APP_CONTENT, "close"}));
}

TEST_F(SmallPopupTest, TheOfferPopupClosesFromTheStartWithACancelRequest) {
    // No offer is given to this popup, so its close button has to work from construction on.
    SpecialOfferPopup p;
    std::vector<std::string> events;
    (void)p.addEventListener(PopupEvent::OFFER_CANCEL_REQUEST, [&](vp::Event& e) { events.push_back(e.type()); });
    (void)p.addEventListener("close", [&](vp::Event& e) { events.push_back(e.type()); });
    EXPECT_FALSE(p.frame()->getChildByName("popupName")->visible()) << "shown empty until the offer comes";
    EXPECT_GT(p.fitSize().x, 0);
    p.frame()->getChildByName("closeBtn")->dispatchEvent("click");
    // A second click finds the popup closed and sends neither another cancel request nor another
    // close.
    p.frame()->getChildByName("closeBtn")->dispatchEvent("click");
    EXPECT_EQ(events, (std::vector<std::string>{PopupEvent::OFFER_CANCEL_REQUEST, "close"}));
    SpecialOfferPopup bought;
    int closes = 0;
    (void)bought.addEventListener("close", [&](vp::Event&) { ++closes; });
    // Both ways of closing share one guard: after the mediator's call, closePopup sends no second
    // event.
    bought.closePopupFromMediator();
    bought.closePopup();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace velmar
