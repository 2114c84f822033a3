/*
 * Checks what the web tracker and the offer services send to the surrounding page, by comparing
 * recorded calls as text. The tracker comes from the injector, reads the player and the current
 * slot from the model and speaks through a page bridge. That bridge is mapped by the first call of
 * tracker(), so a test that wants another one must pass it there. The page can also call back with
 * a position, which the tracker checks before passing it on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTrackerWeb.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/SponsorPayServiceWeb.h"
#include "services/virtualmoney/SupersonicAdsServiceWeb.h"
#include "services/virtualmoney/TrialPayDealSpotServiceWeb.h"
#include "services/virtualmoney/TrialPayServiceWeb.h"

using namespace velmar;
using vp::Json;

namespace {

constexpr std::int64_t kStart = 1'767'000'000'000LL;
// A year of 365 days, without leap days.
constexpr std::int64_t kYear = 365 * 86'400'000LL;

// A page that is not there: it records whatever still reaches it.
class ClosedPage final : public vp::PageBridge {
public:
    // Stays empty as long as callers ask available() first. A call or callback that gets through
    // leaves its name here.
    std::vector<std::string> reached;
    bool available() const override { return false; }
    void call(const std::string& fn, const Json&) override { reached.push_back("call " + fn); }
    vp::Connection addCallback(const std::string& name, Callback) override {
        reached.push_back("callback " + name);
        return {};
    }
    // The social calls leave no record, so an empty list speaks only for call and addCallback.
    void socialInit(const std::string&) override {}
    void socialApi(const std::string&, const Json&, const std::string&, Answer) override {}
    void socialDialog(const std::string&, const Json&, Answer) override {}
    void socialLogin(const std::string&, LoginAnswer) override {}
};

struct AnalyticsTrackerWebTest : ::testing::Test {
    vp::ManualLoop loop{kStart};
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<vp::PageBridgeStandIn> page = std::make_shared<vp::PageBridgeStandIn>();
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();

    void SetUp() override {
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<ApplicationModel>(model);
        injector->mapSingleton<ServerDataService>();
        injector->mapSingletonOf<AnalyticsTracker, AnalyticsTrackerWeb>();
        // Old enough for the "Women 35+" category. A test that needs another player calls
        // setProfile again.
        setProfile("female", 37);
    }
    void setProfile(const char* gender, int years) {
        auto profile = std::make_shared<SocialDataVO>();
        profile->uid = "2001";
        profile->gender = gender;
        // The extra second puts the clock just past the last full year, so 37 gives an age of 37
        // and not one less.
        profile->birthday = kStart - years * kYear - 1000;
        model->currentUser->initFromSocialData(profile);
    }
    // The mapping is made once. Later calls return the same tracker and ignore their argument, and
    // without one the recording page is used.
    AnalyticsTrackerWeb& tracker(std::shared_ptr<vp::PageBridge> bridge = nullptr) {
        if (!injector->hasMapping<vp::PageBridge>()) injector->mapValue<vp::PageBridge>(bridge ? bridge : page);
        return *std::dynamic_pointer_cast<AnalyticsTrackerWeb>(injector->get<AnalyticsTracker>());
    }
    // The page calls from `from` on.
    std::vector<std::string> callsFrom(std::size_t from) const {
        const auto& c = page->calls();
        // The start is capped at the number of calls, so an index past the end gives an empty list
        // and no invalid iterator.
        return {c.begin() + static_cast<std::ptrdiff_t>(std::min(from, c.size())), c.end()};
    }
};

}  // namespace

TEST_F(AnalyticsTrackerWebTest, InitHandsThePlayerToTheAgentThenAsksThePageForThePosition) {
    tracker().init();
    // Read from the table at run time, so the expected call below is built with whatever key the
    // tracker uses. Only its length is checked.
    const std::string key = AnalyticsTrackerBase::apiKey("facebook");
    ASSERT_EQ(key.size(), 20u) << "the web build's row of the key table";
    EXPECT_EQ(page->calls(), (std::vector<std::string>{
                                 R"(call FlurryAgent.setAppVersion ["v1.0003"])",
                                 R"(call FlurryAgent.setUserId ["2001"])",
                                 R"(call FlurryAgent.setAge [37])",
                                 R"(call FlurryAgent.setGender ["f"])",
                                 "call FlurryAgent.startSession [\"" + key + "\"]",
                                 "call FlurryAgent.setEventLoggingEnabled [true]",
                                 R"(call GeoLocationWrapper.init ["velmarSlots"])",
                                 "call GeoLocationWrapper.getLocation []",
                             }));
    EXPECT_EQ(tracker().userCategory(), "Women 35+");

    // Each profile announcement starts it again; the position still arrives once.
    setProfile("male", 20);
    const auto before = page->calls().size();
    tracker().init();
    // Gender is the fourth call of the sequence above, hence index 3.
    EXPECT_EQ(callsFrom(before)[3], R"(call FlurryAgent.setGender ["m"])");
    const auto located = page->calls().size();
    // init has run twice by now. A callback answering twice would show up as a second setLocation
    // call in the comparison below.
    ASSERT_TRUE(page->callBack("setLocation", Json::array({56.95, 24.1, 30})));
    EXPECT_EQ(callsFrom(located), std::vector<std::string>{"call FlurryAgent.setLocation [56.95,24.1,30]"});
}

TEST_F(AnalyticsTrackerWebTest, APositionFromThePageIsPassedOnOnlyWhenItIsOne) {
    tracker().init();
    // The arguments are latitude, longitude and accuracy. The limits of 90 and 180 degrees are
    // themselves allowed and accuracy may be 0 but not negative. Anything but an array of exactly
    // three numbers is refused, including numbers written as text, booleans and named fields.
    const struct {
        Json args;
        bool passed;
    } cases[] = {
        {Json::array({-90, 180, 0}), true},
        {Json::array({90, -180, 1e6}), true},
        {Json::array({90.5, 0, 10}), false},
        {Json::array({0, -180.01, 10}), false},
        {Json::array({0, 0, -1}), false},
        {Json::array({"56.9", 24, 10}), false},
        {Json::array({true, 24, 10}), false},
        {Json::array({56.9, 24}), false},
        {Json::array({56.9, 24, 10, 1}), false},
        {Json{{"latitude", 56.9}, {"longitude", 24}, {"accuracy", 10}}, false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        // Calls add up over the rows, so each row looks only at what came after this point.
        const auto before = page->calls().size();
        page->callBack("setLocation", c.args);
        const auto made = callsFrom(before);
        EXPECT_EQ(made.size(), c.passed ? 1u : 0u) << vp::json::write(c.args);
        if (c.passed && !made.empty()) {
            // Compares only the beginning, so the row does not depend on how a number such as 1e6
            // is written.
            EXPECT_EQ(made[0].rfind("call FlurryAgent.setLocation [", 0), 0u);
        }
    }
}

TEST_F(AnalyticsTrackerWebTest, EventsCarryTheBasicParametersOfTheLobbyOrTheOpenSlotAsTheyAre) {
    auto& t = tracker();
    t.logEvent("startup");
    t.logPopupOpen("buyCoins");
    auto slot = std::make_shared<SlotVO>();
    slot->slotName = "Pirates";
    slot->maxLinesCount = 30;
    // The open slot changes the basic parameters: "screen" becomes "slotGame", and slotName and
    // maxLinesCount are added. Setting it to null below brings the lobby back.
    model->currentSlot = slot;
    t.logEvent("openSlot", Json{{"name", "Pirates"}, {"lines", 30}}, true);
    // Ends with the same parameters as the start but without the trailing flag that marks a timed
    // event. Numbers stay numbers here, while the mobile tracker turns them into text.
    t.endTimedEvent("openSlot", Json{{"name", "Pirates"}, {"lines", 30}});
    model->currentSlot = nullptr;
    // Logged under the name "buyCoins" with the sum as "amount", and not timed.
    t.logMoneyBuy(5000);
    EXPECT_EQ(page->calls(),
              (std::vector<std::string>{
                  R"(call FlurryAgent.logEvent ["startup",{"platform":"facebook","screen":"lobby"},false])",
                  R"(call FlurryAgent.logEvent ["openPopup",{"platform":"facebook","popupName":"buyCoins","screen":"lobby"},true])",
                  R"(call FlurryAgent.logEvent ["openSlot",{"lines":30,"maxLinesCount":30,"name":"Pirates","platform":"facebook","screen":"slotGame","slotName":"Pirates"},true])",
                  R"(call FlurryAgent.endTimedEvent ["openSlot",{"lines":30,"maxLinesCount":30,"name":"Pirates","platform":"facebook","screen":"slotGame","slotName":"Pirates"}])",
                  R"(call FlurryAgent.logEvent ["buyCoins",{"amount":5000,"platform":"facebook","screen":"lobby"},false])",
              }));
}

TEST_F(AnalyticsTrackerWebTest, WithoutThePageNothingIsCalledAndNoCallbackIsAdded) {
    auto closed = std::make_shared<ClosedPage>();
    // The closed page has to be passed in the first call, before the recording page could be
    // mapped.
    auto& t = tracker(closed);
    t.init();
    t.startSession();
    t.endSession();
    t.setLocation(1, 2, 3);
    t.logEvent("startup");
    t.endTimedEvent("openSlot");
    t.purchaseSuccess("coins_1", "store");
    // Resolved from the same injector, where the closed page is the mapped bridge, so their offers
    // must stop at it too.
    injector->mapSingletonOf<ITrialPayService, TrialPayServiceWeb>();
    injector->mapSingletonOf<ITrialPayDealSpotService, TrialPayDealSpotServiceWeb>();
    injector->mapSingletonOf<ISponsorPayService, SponsorPayServiceWeb>();
    injector->mapSingletonOf<ISupersonicAdsService, SupersonicAdsServiceWeb>();
    injector->get<ITrialPayService>()->showOffers();
    injector->get<ITrialPayDealSpotService>()->showOffers();
    injector->get<ISponsorPayService>()->showOffers();
    injector->get<ISupersonicAdsService>()->showOffers();
    EXPECT_EQ(closed->reached, std::vector<std::string>{});
    // init still takes gender and age from the profile when no page is there.
    EXPECT_EQ(t.userCategory(), "Women 35+") << "the player is still known";
}
