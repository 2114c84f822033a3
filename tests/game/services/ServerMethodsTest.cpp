/*
 * Checks the requests the game sends to its server: first the table of request methods, then the
 * JSON bag each tested builder of ServerDataService puts on the wire. The fixture starts a
 * loopback server, points the process-wide game settings at it and only then creates the service.
 * Tests hand a builder to sent(), which pumps the loop until nothing is in flight or queued and
 * parses the bodies that arrived meanwhile. own() then strips the common fields, so that a bag can
 * be compared as a whole and a stray or absent field fails the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "loopback/LoopbackServer.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "utils/GameSettings.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"
#include "support/NetPump.h"

using namespace velmar;
using vp::Json;

TEST(ServerMethod, OneRowPerMethodFoundByItsName) {
    std::set<std::string> names;
    for (const auto& m : ServerMethod::all()) {
        names.emplace(m.name);
        // Compares addresses, not names: if two rows shared a name, find() could return only one
        // of them and the check would fail for the other.
        EXPECT_EQ(ServerMethod::find(m.name), &m) << m.name;
        EXPECT_FALSE(m.gameStep && !m.background) << m.name << ": a game step never locks the screen";
    }
    // The set drops duplicates, so this counts distinct names. Adding or removing a row means
    // changing the number.
    EXPECT_EQ(names.size(), 40u) << "names are unique";
    // These spellings go out in "req" as they stand, and the builder test below expects the same
    // strings, so they can't be changed on the client alone.
    EXPECT_EQ(ServerMethod::find(ServerMethod::GETMONEYBONUS)->name, "getBouns");
    EXPECT_EQ(ServerMethod::find(ServerMethod::GET_ACHIEVMENTS_LIST)->name, "achievmentsList");
    EXPECT_EQ(ServerMethod::find(ServerMethod::IPHONE_VALIDATE)->name, "iphoneValidateReceiptFix");
    // The lookup is exact: neither an empty name nor one with a trailing space finds a row.
    EXPECT_EQ(ServerMethod::find(""), nullptr);
    EXPECT_EQ(ServerMethod::find("basic "), nullptr);
    EXPECT_FALSE(ServerMethod::isBackground("noSuchMethod")) << "an unknown method locks";
    EXPECT_FALSE(ServerMethod::isGameStep("noSuchMethod"));
}

namespace {

// Sets just the two fields that getUserListForGifts is expected to send for a friend.
std::shared_ptr<FriendVO> friendOf(const char* uid, const char* name) {
    auto f = std::make_shared<FriendVO>();
    f->uid = uid;
    f->userName = name;
    return f;
}

class ServerMethodsTest : public ::testing::Test {
protected:
    vp::ManualLoop loop;
    loopback::Server server;
    // A copy taken when the fixture is constructed, before SetUp changes the host.
    velmar::GameSettings saved = velmar::GameSettings::current();
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    // Built from the bus, so it has to be declared after it: members are initialised in order of
    // declaration.
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    // Optional because it can't be built with the fixture: the server must be running and its host
    // set first.
    std::optional<ServerDataService> service;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        // One fixed answer serves all requests to this path, since the tests look at what was sent
        // and not at what came back.
        server.answer("/slot_production/html/req_new.php", loopback::Reply::json("true"));
        velmar::GameSettings s = saved;
        s.gameHost = server.host();
        velmar::GameSettings::set(s);
        service.emplace(bus, model, vp::HttpClient::Options{loopback::Server::caFile().string()});
        model->currentUser->uid = "me";
    }
    void TearDown() override {
        service.reset();
        // The settings outlive the fixture; without this the next test would start with the host
        // of a server that is gone.
        velmar::GameSettings::set(saved);
    }
    // Runs the builder and returns the bags it sent, in order.
    std::vector<Json> sent(const std::function<void(ServerDataService&)>& build) {
        // The server keeps its requests for the whole test, so the new ones start at this index.
        // In the first-spin test the second call starts at 2.
        const std::size_t before = server.requestCount();
        build(*service);
        // Both conditions are needed, as one builder can cause two requests and the second may
        // still be waiting in the queue.
        EXPECT_TRUE(vt::pumpUntil(loop, service->http(), [&] {
            return !service->requestInProgress() && service->queuedCount() == 0;
        }));
        std::vector<Json> out;
        const auto requests = server.requests();
        // The JSON text starts after the first five characters of the body. A body shorter than
        // that makes substr throw.
        for (std::size_t i = before; i < requests.size(); ++i) out.push_back(Json::parse(requests[i].body.substr(5)));
        return out;
    }
    // The fields the builder set: the common fields left out.
    static Json own(Json bag) {
        // Erasing a key that is absent does nothing. uid stays in, so the expected bags must name
        // it. A new common field has to be added here, or the comparisons through own() fail.
        for (const char* k : {"app", "platform", "mode", "key", "time", "rand", "clientVersion"}) bag.erase(k);
        return bag;
    }
};

}  // namespace

TEST_F(ServerMethodsTest, BuildersAndTheirFields) {
    SocialDataVO buyer;
    buyer.uid = "fb1";
    buyer.firstName = "Ann";
    buyer.lastName = "Lee";
    buyer.avatarPath = "https://p/ann.png";
    struct Case {
        std::function<void(ServerDataService&)> build;
        Json fields;  // besides uid, which is always the player's
    };
    // A value the caller didn't give is expected as an explicit null, not as a missing key:
    // getSpecialOffer("outOfMoney") sends sid null. The payment row has amount and status, so its
    // other four known fields are null, while "extra" is dropped.
    const Case cases[] = {
        {[](auto& s) { s.getUserInitData(); }, {{"req", "userStartupDemo"}}},
        {[](auto& s) { s.risk(300, 2, 5); }, {{"req", "risk"}, {"win", 300}, {"step", 2}, {"slotId", 5}}},
        {[](auto& s) { s.bonus(10, 1, 1); }, {{"req", "bonus"}, {"betPerLine", 10}, {"slotId", 1}, {"step", 1}, {"itemIndex", 1}}},
        {[](auto& s) { s.getSlotGames(); }, {{"req", "slotMenu"}}},
        {[](auto& s) { s.getMoneyFromMachine(std::string("x"), 77); }, {{"req", "getBouns"}, {"moneyCount", 77}}},
        {[](auto& s) { s.getLeaderBoard(); }, {{"req", "getLeaderBoard"}}},
        {[](auto& s) { s.getMoneyRate(); }, {{"req", "getExchangeRate"}}},
        {[](auto& s) { s.getPlatformPurchases(); }, {{"req", "getPlatformPurchases"}}},
        {[](auto& s) { s.requestExchangeSpecialOffer(12); }, {{"req", "exchangeSpecialOffer"}, {"offerId", 12}}},
        {[](auto& s) { s.getSpecialOffer("lockedSlot", std::string("4")); }, {{"req", "getSpecialOffer"}, {"event", "lockedSlot"}, {"sid", "4"}}},
        {[](auto& s) { s.getSpecialOffer("outOfMoney"); }, {{"req", "getSpecialOffer"}, {"event", "outOfMoney"}, {"sid", nullptr}}},
        {[](auto& s) { s.acceptMoneyPayment(Json{{"amount", 5}, {"status", "completed"}, {"extra", 1}}); },
         {{"req", "acceptPayment"}, {"amount", 5}, {"currency", nullptr}, {"payment_id", nullptr}, {"quantity", nullptr},
          {"signed_request", nullptr}, {"status", "completed"}}},
        {[](auto& s) { s.getAchievmentsList(std::string("me")); }, {{"req", "achievmentsList"}}},
        {[](auto& s) { s.getGiftsList(std::string("me")); }, {{"req", "giftsList"}}},
        {[](auto& s) { s.sendGifts(std::string("me"), {"a", "b"}); }, {{"req", "sendGift"}, {"recipientUid", {"a", "b"}}}},
        {[](auto& s) { s.collectGift(std::string("me"), 9, true); }, {{"req", "collectGift"}, {"giftId", 9}, {"sendBack", true}}},
        {[](auto& s) { s.removeGift(std::string("me"), 9); }, {{"req", "removeGift"}, {"giftId", 9}}},
        {[](auto& s) { s.getUserListForGifts(std::string("me"), {friendOf("a", "A")}); },
         {{"req", "getUsersForGifts"}, {"friends", {{{"uid", "a"}, {"userName", "A"}}}}}},
        {[](auto& s) { s.getAchievmentById(31); }, {{"req", "getAchievmentById"}, {"achievmentId", 31}}},
        {[](auto& s) { s.scratchRequest(8); }, {{"req", "getScratchResult"}, {"itemId", 8}}},
        {[](auto& s) { s.setActiveSession(); }, {{"req", "setActiveSession"}}},
        {[](auto& s) { s.validateIphoneReceipt("r"); }, {{"req", "iphoneValidateReceiptFix"}, {"receipt", "r"}, {"sandbox", false}}},
        {[](auto& s) { s.validatePlaymarketReceipt("i", "o", "d", "g", true); },
         {{"req", "googleValidateReceipt"}, {"itemId", "i"}, {"orderId", "o"}, {"signedData", "d"}, {"signature", "g"}, {"recheck", true}}},
        {[](auto& s) { s.cancelOffer(); }, {{"req", "cancelOffer"}}},
        {[](auto& s) { s.getOfferForUser(); }, {{"req", "getOfferForUser"}}},
        {[](auto& s) { s.validateAmazonReceipt(Json{{"t", 1}}, "u"); }, {{"req", "amazonValidateReceipt"}, {"receipt", {{"t", 1}}}, {"userId", "u"}}},
        {[](auto& s) { s.pushNotificationRegistration("tok"); }, {{"req", "appInstNotifier"}, {"deviceToken", "tok"}}},
        {[](auto& s) { s.updateBalanceWithVirtualMoney(40, "tapjoyMoney"); }, {{"req", "appVirtualMoney"}, {"points", 40}, {"virtualType", "tapjoyMoney"}}},
        {[](auto& s) { s.getStartupData("1.0.3"); }, {{"req", "getStartSettings"}, {"version", "1.0.3"}}},
        {[](auto& s) { s.startGameSession(std::string("me")); }, {{"req", "startSession"}}},
        {[](auto& s) { s.getQuestInfo(); }, {{"req", "questInfo"}}},
        {[&](auto& s) { s.mergeAccounts(buyer, std::string("guest-7")); },
         {{"req", "import"}, {"puid", "fb1"}, {"nuid", "guest-7"}, {"pmode", "facebook"},
          {"additionalData", {{"name", "Ann Lee"}, {"avatarPath", "https://p/ann.png"}}}}},
    };
    for (const auto& c : cases) {
        auto bags = sent(c.build);
        // Fatal, because bags[0] is read next. It also proves that the builder sent nothing
        // besides its own request.
        ASSERT_EQ(bags.size(), 1u) << c.fields;
        Json expected = c.fields;
        // The uid comes from the current user, not from the argument: getMoneyFromMachine is given
        // "x" and still sends "me".
        expected["uid"] = "me";
        EXPECT_EQ(own(bags[0]), expected);
    }
}

TEST_F(ServerMethodsTest, StartUpRequestsOfProfiles) {
    SocialDataVO guest;
    guest.uid = "G";
    guest.firstName = "Guest";
    guest.lastName = "Guest";
    guest.gender = "female";
    guest.birthday = 1'700'000'000'000LL;
    guest.minAge = 18;
    guest.maxAge = 21;
    guest.hasPageLike = true;
    auto bags = sent([&](auto& s) { s.getUserInitData(guest); });
    ASSERT_EQ(bags.size(), 1u);
    // Shows the conversions: first and last name are joined with a space, "female" becomes "f",
    // true becomes 1, and the unset avatar path goes out as null. The uid is the current user's
    // "me", not the profile's "G".
    EXPECT_EQ(own(bags[0]), (Json{{"req", "userStartup"}, {"uid", "me"}, {"name", "Guest Guest"}, {"avatarPath", nullptr},
                                  {"birthday", 1'700'000'000'000LL}, {"minAge", 18}, {"maxAge", 21}, {"sex", "f"},
                                  {"hasPageLike", 1}}));

    // Friends: the profile's friends in order, then the player's own uid.
    bags = sent([](auto& s) { s.getFriendsData(); });
    // No social profile has been set yet, so the player is alone in the list.
    EXPECT_EQ(bags.at(0)["uids"], Json::array({"me"}));
    auto profile = std::make_shared<SocialDataVO>();
    profile->fbFriends = {friendOf("f1", "A"), friendOf("f2", "B")};
    model->currentUser->socialProfile = profile;
    bags = sent([](auto& s) { s.getFriendsData(); });
    EXPECT_EQ(bags.at(0)["uids"], Json::array({"f1", "f2", "me"}));
}

TEST_F(ServerMethodsTest, FirstSpinOfAVisitMarksTheActiveSessionFirst) {
    auto bags = sent([](auto& s) { s.basic(5, 9, true, 3); });
    ASSERT_EQ(bags.size(), 2u);
    EXPECT_EQ(bags[0]["req"], "setActiveSession");
    // The arguments map in order to bet, lines, bonus support and slot: 5, 9, true, 3.
    EXPECT_EQ(own(bags[1]), (Json{{"req", "basic"}, {"uid", "me"}, {"betPerLine", 5}, {"lineCount", 9},
                                  {"bonusSupported", true}, {"slotId", 3}}));
    // This flag is what keeps the next spin down to one request.
    EXPECT_TRUE(model->_isActiveSessionRequestSent);
    bags = sent([](auto& s) { s.basic(5, 9, true, 3); });
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]["req"], "basic");
    model->_isActiveSessionRequestSent = false;  // a new visit
    // The short form, without bonus support and slot, goes through the same check, so clearing the
    // flag gives two requests again.
    EXPECT_EQ(sent([](auto& s) { s.basic(5, 9); }).size(), 2u);
}
