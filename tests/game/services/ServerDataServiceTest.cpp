/*
 * Runs the game's request service against an HTTPS server on the loopback interface and checks
 * both ends: what the server received and which events the service put on the bus. A test picks
 * the bodies with serve(), calls a method of the service and pumps the loop until answers()
 * reaches the number it waits for. Requests go out one after another, so with two of them the
 * events come as request, outcome, request, outcome: the first outcome is heard[1] and the second
 * is heard.back(). The settings must name the server before the service is built, and tests that
 * loop over cases clear the recorded events before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "events/ServerEvent.h"
#include "loopback/LoopbackServer.h"
#include "model/ApplicationModel.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/FriendVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "utils/GameSettings.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"
#include "support/NetPump.h"

using namespace velmar;
using loopback::Reply;
using vp::Json;

namespace {

// The fixture's handler is registered under this path alone, so a request arriving there also
// shows that the service posts to the right place.
constexpr const char* kPath = "/slot_production/html/req_new.php";

// Takes over the fields of a ServerEvent while it is being dispatched, so tests can look at them
// after the dispatch has ended.
struct Heard {
    std::string type;
    std::string method;
    std::uint64_t ticket;
    EventData data;
};

// What the service's and the HTTP client's loggers write at debug level while this lives.
class CapturedLog {
public:
    // The sink is added to the loggers' existing ones, so the usual output goes on as well. The
    // level is lowered to debug because the texts that could leak a secret are written there.
    CapturedLog() {
        for (auto& l : loggers_) l->sinks().push_back(sink_);
        vp::Log::setLevel("debug");
    }
    // Takes off the last sink of each logger, which is this object's own only if nobody added
    // another in the meantime; captures must therefore end in the reverse order of their start.
    // The level goes to "info" whatever it was before.
    ~CapturedLog() {
        for (auto& l : loggers_) l->sinks().pop_back();
        vp::Log::setLevel("info");
    }
    std::string text() const { return text_.str(); }

private:
    // The order of these members matters, as they are initialised in the order of declaration. The
    // sink keeps a reference to the stream, so the stream comes first. The two named loggers come
    // before the list, since spdlog::get gives null for a name that is not registered.
    std::ostringstream text_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_ = std::make_shared<spdlog::sinks::ostream_sink_mt>(text_);
    vp::Logger service_{"BaseHTTPService"}, client_{"HttpClient"};
    std::vector<std::shared_ptr<spdlog::logger>> loggers_{spdlog::get("BaseHTTPService"), spdlog::get("HttpClient")};
};

// Loopback HTTPS game server first, so that the client goes before it.
class ServerDataServiceTest : public ::testing::Test {
protected:
    vp::ManualLoop loop;
    loopback::Server server;
    // The settings are global. This copy is taken when the fixture is constructed, before SetUp
    // changes them, and TearDown puts it back so that other tests do not see the loopback host.
    velmar::GameSettings saved = velmar::GameSettings::current();
    // Makes the random field of the common fields predictable: with a draw of 0.5 the request
    // carries "rand" 5, which the test of the whole body relies on.
    vp::ScopedRandom random{std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.5})};
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    // Optional because it can be built only in SetUp, once the server is running and the settings
    // point to it, and because TearDown destroys it ahead of the other members.
    std::optional<ServerDataService> service;
    std::vector<Heard> heard;
    vp::ConnectionBag listeners;
    // Bodies served in turn; the last one repeats.
    std::mutex mutex;
    std::vector<Reply> replies;
    std::size_t served = 0;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        velmar::GameSettings s = saved;
        s.gameHost = server.host();
        s.applicationId = "123456789";
        s.clientKey = "secret_key_abcd";
        velmar::GameSettings::set(s);
        // Without any reply set, a plain success is answered. Otherwise the index stops at the
        // last reply: with two replies, the first, second and third request get replies 0, 1 and
        // 1. The lock is the one serve() takes, so a reply list is never read while it is being
        // replaced.
        server.on("POST", kPath, [this](const loopback::Request&) {
            std::lock_guard lock(mutex);
            if (replies.empty()) return Reply::json(R"({"err":0,"response":true})");
            const Reply r = replies[std::min(served, replies.size() - 1)];
            ++served;
            return r;
        });
        // The client is given the loopback server's own certificate authority, since no public one
        // vouches for its certificate.
        service.emplace(bus, model, vp::HttpClient::Options{loopback::Server::caFile().string()});
        model->currentUser->uid = "player-1";
        for (const char* t : ServerEvent::kTypes)
            listeners += bus->addEventListener(t, [this](vp::Event& e) {
                auto& s = static_cast<ServerEvent&>(e);
                heard.push_back({s.type(), s.serverMethod, s.ticket, s.serverData});
            });
    }
    // The service goes first, while the server it may still be talking to is alive; then the
    // global settings are restored.
    void TearDown() override {
        service.reset();
        velmar::GameSettings::set(saved);
    }
    // Counting starts again at the first reply, so a test can call this once per case. It has to
    // come before the request it is meant for is sent.
    void serve(std::vector<Reply> r) {
        std::lock_guard lock(mutex);
        replies = std::move(r);
        served = 0;
    }
    bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
        return vt::pumpUntil(loop, service->http(), done, seconds);
    }
    // Counts everything that is not a REQUEST, so failures are answers too; the comparison adds 0
    // or 1. The count covers the events since `heard` was last cleared.
    std::size_t answers() const {
        std::size_t n = 0;
        for (const auto& h : heard) n += h.type != ServerEvent::REQUEST;
        return n;
    }
    // Takes the request by its order of arrival. The JSON starts after the five characters of
    // "data=" and is parsed as it stands, without form decoding. An index beyond the requests
    // received throws from at().
    Json sentBag(std::size_t i) {
        const auto body = server.requests().at(i).body;
        EXPECT_EQ(body.rfind("data=", 0), 0u);
        return Json::parse(body.substr(5));
    }
};

}  // namespace

TEST_F(ServerDataServiceTest, BodyIsDataAndTheRawJsonWithTheCommonFields) {
    // Virtual time stands still until the loop is pumped, and the empty queue lets the request
    // leave at once, so the "time" field can be compared exactly.
    const std::int64_t sentAt = loop.clock().wallMillis();
    const auto ticket = service->getSpecialOffer("closeSlot");
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    Json expected = {{"req", "getSpecialOffer"}, {"event", "closeSlot"}, {"sid", nullptr},
                     {"app", "123456789"},        {"platform", "androidPlay"}, {"mode", "facebook"},
                     {"key", "secret_key_abcd"},  {"uid", "player-1"},        {"time", sentAt},
                     {"rand", 5},                 {"clientVersion", "v1.0003"}};
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Compared as text and not as parsed JSON, so that any percent-encoding or extra field in the
    // body would show up.
    EXPECT_EQ(requests[0].body, "data=" + vp::json::write(expected));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, ServerEvent::REQUEST);
    EXPECT_EQ(heard[0].method, "getSpecialOffer");
    EXPECT_TRUE(heard[0].data.isNone());
    EXPECT_EQ(heard[1].type, ServerEvent::RESPONSE);
    EXPECT_EQ(heard[0].ticket, ticket);
    EXPECT_EQ(heard[1].ticket, ticket);
}

TEST_F(ServerDataServiceTest, UnencodedTextsArriveUnchanged) {
    SocialDataVO p;
    p.uid = "42";
    // The characters are chosen because form decoding would change them: "&" would end the field,
    // "+" would become a space and "%" would start an escape. The header says form data, yet the
    // texts must arrive as written.
    p.firstName = "Zoë & Co";
    p.lastName = "100%+";
    p.photo = "https://a.example/p?x=1&data=2";
    service->getUserInitData(p);
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    const Json bag = sentBag(0);
    EXPECT_EQ(bag["name"], "Zoë & Co 100%+");
    EXPECT_EQ(bag["avatarPath"], "https://a.example/p?x=1&data=2");
    // Sex and birthday are not set on the profile above, so these are the values the request
    // carries for a profile that lacks them.
    EXPECT_EQ(bag["sex"], "m");
    EXPECT_EQ(bag["birthday"], 0);
    EXPECT_EQ(bag["uid"], "player-1");  // the common field replaces the builder's
}

TEST_F(ServerDataServiceTest, CommonFieldsAreTakenWhenTheRequestLeavesTheQueue) {
    serve({Reply::json(R"({"err":0,"response":1})")});
    model->isDemoUser = true;
    model->currentUser->uid = "guest-1";
    model->_isActiveSessionRequestSent = true;
    // This request leaves at once and carries the guest's identity. The next one waits behind it
    // while the player changes, which is how the test tells the moment of building from the moment
    // of sending.
    service->getUserInfo(std::string("guest-1"));
    service->basic(25, 9, true, 4);  // built as a guest, with the placeholder uid "1"
    model->isDemoUser = false;
    model->currentUser->uid = "social-9";
    // Moves the clock on while the second request still waits; its "time" must then be later than
    // the first one's, which shows that the time too is filled in at sending.
    loop.advance(1.0);
    ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
    const Json first = sentBag(0), second = sentBag(1);
    EXPECT_EQ(first["uid"], "guest-1");
    EXPECT_EQ(first["mode"], "native");
    EXPECT_EQ(second["req"], "basic");
    EXPECT_EQ(second["uid"], "social-9");
    EXPECT_EQ(second["mode"], "facebook");
    EXPECT_GT(second["time"].get<std::int64_t>(), first["time"].get<std::int64_t>());
    EXPECT_EQ(second["betPerLine"], 25);
    EXPECT_EQ(second["lineCount"], 9);
    EXPECT_EQ(second["bonusSupported"], true);
    EXPECT_EQ(second["slotId"], 4);
}

TEST_F(ServerDataServiceTest, AnswerEnvelopeTable) {
    struct Case {
        Reply reply;
        const char* type;
        std::optional<Json> data;  // RESPONSE payload (nullopt: none)
        // The code is unsigned, so -1 arrives as 4294967295. A text is read as a number: "7" gives
        // 7, while "abc" gives 0 and is still an error.
        std::uint32_t code = 0;    // ERROR
        std::optional<std::string> message;
    };
    // Rows fall into three groups. An object whose "err" is missing, 0, "0", empty, null or false
    // is a success carrying its "response", or nothing if there is none. Any other "err" is a
    // failure with that code and the response as text, so 12 becomes "12". Among bodies that are
    // no object, true and false stand for themselves, null counts as true and an array succeeds
    // without data; a number, a text, an empty body or the HTML page fails with code 100 and the
    // raw body as message.
    const Case cases[] = {
        {Reply::json("null"), ServerEvent::RESPONSE, Json(true), 0, std::nullopt},
        {Reply::json("false"), ServerEvent::RESPONSE, Json(false), 0, std::nullopt},
        {Reply::json("true"), ServerEvent::RESPONSE, Json(true), 0, std::nullopt},
        {Reply::json(R"({"err":0,"response":{"a":1}})"), ServerEvent::RESPONSE, Json{{"a", 1}}, 0, std::nullopt},
        {Reply::json(R"({"response":{"a":2}})"), ServerEvent::RESPONSE, Json{{"a", 2}}, 0, std::nullopt},
        {Reply::json(R"({"err":"0"})"), ServerEvent::RESPONSE, std::nullopt, 0, std::nullopt},
        {Reply::json(R"({"err":"","response":[]})"), ServerEvent::RESPONSE, Json::array(), 0, std::nullopt},
        {Reply::json(R"({"err":null,"response":5})"), ServerEvent::RESPONSE, Json(5), 0, std::nullopt},
        {Reply::json(R"({"err":false,"response":"x"})"), ServerEvent::RESPONSE, Json("x"), 0, std::nullopt},
        {Reply::json("[1,2]"), ServerEvent::RESPONSE, std::nullopt, 0, std::nullopt},
        {Reply::json(R"({"err":3,"response":"refused"})"), ServerEvent::ERROR, std::nullopt, 3, "refused"},
        {Reply::json(R"({"err":-1,"response":"x"})"), ServerEvent::ERROR, std::nullopt, 4294967295u, "x"},
        {Reply::json(R"({"err":"abc","response":"x"})"), ServerEvent::ERROR, std::nullopt, 0, "x"},
        {Reply::json(R"({"err":true})"), ServerEvent::ERROR, std::nullopt, 1, std::nullopt},
        {Reply::json(R"({"err":"7","response":12})"), ServerEvent::ERROR, std::nullopt, 7, "12"},
        {Reply::html(500, "<html>down</html>"), ServerEvent::ERROR, std::nullopt, 100, "<html>down</html>"},
        {Reply::json(""), ServerEvent::ERROR, std::nullopt, 100, ""},
        {Reply::json("42"), ServerEvent::ERROR, std::nullopt, 100, "42"},
        {Reply::json(R"("ok")"), ServerEvent::ERROR, std::nullopt, 100, R"("ok")"},
    };
    for (const auto& c : cases) {
        heard.clear();
        serve({c.reply});
        service->getQuestInfo();
        ASSERT_TRUE(pumpUntil([&] { return answers() == 1; })) << c.reply.body;
        const Heard& h = heard.back();
        EXPECT_EQ(h.type, c.type) << c.reply.body;
        EXPECT_EQ(h.method, "questInfo");
        if (std::string(c.type) == ServerEvent::RESPONSE) {
            // No payload and a payload of false are different outcomes: the first leaves the event
            // data empty, the second holds a JSON value.
            if (c.data) {
                ASSERT_TRUE(h.data.json()) << c.reply.body;
                EXPECT_EQ(*h.data.json(), *c.data) << c.reply.body;
            } else {
                EXPECT_TRUE(h.data.isNone()) << c.reply.body;
            }
        } else {
            auto err = h.data.record<ServerErrorVO>();
            ASSERT_TRUE(err) << c.reply.body;
            EXPECT_EQ(err->errorCode, c.code) << c.reply.body;
            EXPECT_EQ(err->errorMessage, c.message) << c.reply.body;
        }
        // Whatever the outcome, the service must be free again, or the next case's request would
        // stay in the queue.
        EXPECT_FALSE(service->requestInProgress());
    }
}

TEST_F(ServerDataServiceTest, NoByteForFifteenSecondsIsATransportFailure) {
    serve({Reply::stall()});
    service->getSlotGames();
    // Virtual time is held while the request travels, so real network delay does not use up any of
    // the fifteen seconds.
    ASSERT_TRUE(vt::pumpFrozen(loop, service->http(), [&] { return server.requestCount() == 1; }));
    // The condition is never true, so this just gives the client a little more real time; the
    // result is ignored for that reason.
    vt::pumpFrozen(loop, service->http(), [] { return false; }, 0.05);
    // The two steps bracket the limit: nothing may have happened at 14.9 seconds, and at 15.1 the
    // failure must have been reported.
    loop.advance(14.9);
    EXPECT_EQ(answers(), 0u);
    loop.advance(0.2);
    ASSERT_EQ(answers(), 1u);
    EXPECT_EQ(heard.back().type, ServerEvent::ERROR);
    EXPECT_EQ(heard.back().method, "slotMenu");
    EXPECT_EQ(heard.back().data.record<ServerErrorVO>()->errorCode, 100u);
    EXPECT_FALSE(service->requestInProgress());
}

TEST_F(ServerDataServiceTest, ResetDropsTheQueueAndTheLateAnswerOfTheLoadInFlight) {
    Reply slow = Reply::json(R"({"err":0,"response":"late"})");
    slow.delaySeconds = 0.3;
    // The slow reply belongs to the request in flight at the reset and the second to the one sent
    // afterwards, so the text of the payload tells which load an answer came from.
    serve({slow, Reply::json(R"({"err":0,"response":"fresh"})")});
    service->getUserInfo(std::string("p"));
    service->getSlotGames();
    service->getFriendsData();
    service->getQuestInfo();
    ASSERT_TRUE(vt::pumpFrozen(loop, service->http(), [&] { return server.requestCount() == 1; }));
    // Four requests were made; one is on its way and three wait.
    EXPECT_EQ(service->queuedCount(), 3u);
    service->reset();
    EXPECT_EQ(service->queuedCount(), 0u);
    EXPECT_FALSE(service->requestInProgress());
    service->getLeaderBoard();  // sent at once, beside the old load
    EXPECT_TRUE(service->requestInProgress());
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    vt::pumpUntil(loop, service->http(), [] { return false; }, 0.6);  // the late answer comes and goes
    ASSERT_EQ(answers(), 1u);
    EXPECT_EQ(heard.back().method, "getLeaderBoard");
    EXPECT_EQ(*heard.back().data.json(), "fresh");
    const auto requests = server.requests();
    // Just the load in flight and the request made after the reset reached the server; the three
    // that were waiting were never sent.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(sentBag(1)["req"], "getLeaderBoard");
    EXPECT_FALSE(service->requestInProgress());
}

TEST_F(ServerDataServiceTest, RequestsBuiltWhileAnAnswerIsHandledQueueBehind) {
    std::vector<std::string> order;
    listeners += bus->addEventListener(ServerEvent::REQUEST, [&](vp::Event& e) {
        order.push_back("request " + static_cast<ServerEvent&>(e).serverMethod);
    });
    listeners += bus->addEventListener(ServerEvent::RESPONSE, [&](vp::Event& e) {
        auto& s = static_cast<ServerEvent&>(e);
        order.push_back("answer " + s.serverMethod);
        if (s.serverMethod == "getBouns") {
            service->getUserInfo(std::string("p"));
            service->getQuestInfo();
            // Inside the handler the service already counts as busy, but the server has still seen
            // a single request: the two new ones wait for the handler to return.
            EXPECT_TRUE(service->requestInProgress());
            EXPECT_EQ(server.requestCount(), 1u);
        }
    });
    service->getMoneyFromMachine(std::string("p"), 120);
    ASSERT_TRUE(pumpUntil([&] { return answers() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"request getBouns", "answer getBouns", "request userInfo",
                                               "answer userInfo", "request questInfo", "answer questInfo"}));
}

TEST_F(ServerDataServiceTest, AFailingHandlerDoesNotStallTheQueue) {
    bool thrown = false;
    listeners += bus->addEventListener(ServerEvent::RESPONSE, [&](vp::Event& e) {
        if (!thrown && static_cast<ServerEvent&>(e).serverMethod == "cancelOffer") {
            // The flag makes the listener throw once, and the check at the end proves that it did;
            // without that the test would pass even if the exception had never happened.
            thrown = true;
            throw std::runtime_error("listener failed");
        }
    });
    service->cancelOffer();
    service->getOfferForUser();
    // Both outcomes must arrive: the one whose listener threw and the one that was queued behind
    // it.
    ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
    EXPECT_TRUE(thrown);
    EXPECT_EQ(heard.back().method, "getOfferForUser");
}

TEST_F(ServerDataServiceTest, RequestUrlOutsideTheGameHostIsNotFollowed) {
    loopback::Server other;
    ASSERT_TRUE(other.start());
    // The other server would answer this very path with a success, so a request going there would
    // be noticed by its count and not hidden by an error.
    other.answer(kPath, Reply::json("true"));
    // Not a builder field: a bag carrying it is sent through sendRequest by a subclass.
    struct Probe : ServerDataService {
        using ServerDataService::ServerDataService;
        // A using-declaration passes on the base constructors, and this method gives the test
        // access to sendRequest. The probe shares the fixture's bus, so its events land in `heard`
        // as well.
        void sendWithUrl(const std::string& url) { sendRequest({{"req", "userInfo"}, {"requestURL", url}}); }
    } probe(bus, model, vp::HttpClient::Options{loopback::Server::caFile().string()});
    probe.sendWithUrl(other.url(kPath));
    ASSERT_TRUE(vt::pumpUntil(loop, probe.http(), [&] { return answers() == 1; }));
    EXPECT_EQ(other.requestCount(), 0u);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(sentBag(0).contains("requestURL"));
}

TEST_F(ServerDataServiceTest, TheClientKeyNeverReachesTheLog) {
    CapturedLog log;
    serve({Reply::json(R"({"err":0,"response":{"ok":1}})")});
    service->validatePlaymarketReceipt("item", "order", "signed-bytes", "sig-bytes", false);
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    const std::string text = log.text();
    // Looks for something that must be logged first. An empty log would satisfy the two checks
    // below without proving anything.
    EXPECT_NE(text.find("googleValidateReceipt"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret_key_abcd"), std::string::npos) << text;
    EXPECT_EQ(text.find("sig-bytes"), std::string::npos) << text;
}

TEST_F(ServerDataServiceTest, AGameStepWithAnEmptyPayloadIsAFailure) {
    model->_isActiveSessionRequestSent = true;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"basic", [&] { service->basic(1, 9); }},
        {"risk", [&] { service->risk(10, 1); }},
        {"bonus", [&] { service->bonus(1, 1, 1); }},
    };
    for (const auto& [method, send] : steps) {
        // Four ways of bringing no payload: the field missing, 0, a bare false and an empty text.
        // Each is tried with each of the three game steps, and all must fail with code 100,
        // although the envelope test accepts such bodies for another method.
        for (const char* body : {R"({"err":0})", R"({"err":0,"response":0})", "false", R"({"response":""})"}) {
            heard.clear();
            serve({Reply::json(body)});
            send();
            ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
            EXPECT_EQ(heard.back().type, ServerEvent::ERROR) << method << " " << body;
            auto err = heard.back().data.record<ServerErrorVO>();
            ASSERT_TRUE(err);
            EXPECT_EQ(err->errorCode, 100u);
            EXPECT_EQ(err->errorMessage, "empty answer");
        }
    }
    // Other methods keep an empty answer as a success.
    heard.clear();
    serve({Reply::json(R"({"err":0})")});
    service->getUserInfo(std::string("p"));
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    EXPECT_EQ(heard.back().type, ServerEvent::RESPONSE);
}

TEST_F(ServerDataServiceTest, AnAnswerNestedTooDeepIsABadAnswerAndTheQueueGoesOn) {
    // 200000 arrays inside one another, about 400 KB of brackets. The JSON is well formed, so it
    // is the depth alone that makes the answer bad.
    const std::string deep = R"({"err":0,"response":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    serve({Reply::json(deep), Reply::json(R"({"err":0,"response":{"ok":1}})")});
    service->getSlotGames();
    service->getQuestInfo();
    ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
    EXPECT_EQ(heard[1].type, ServerEvent::ERROR);
    EXPECT_EQ(heard[1].method, "slotMenu");
    auto err = heard[1].data.record<ServerErrorVO>();
    ASSERT_TRUE(err);
    EXPECT_EQ(err->errorCode, 100u);
    EXPECT_NE(err->errorMessage.value_or("").find("nested deeper than"), std::string::npos);
    // The message must stay short: the body of 400 KB may not be carried along in the error.
    EXPECT_LT(err->errorMessage.value_or("").size(), 200u);
    EXPECT_EQ(heard.back().type, ServerEvent::RESPONSE);
    EXPECT_EQ(heard.back().method, "questInfo");
}

TEST_F(ServerDataServiceTest, ATricklingServerLosesTheRequestAtTheDeadlineAndTheQueueGoesOn) {
    EXPECT_EQ(service->requestDeadline, 60.0);  // the setting's default
    serve({Reply::trickle(std::string(4000, ' '), 1, 0.05), Reply::json(R"({"err":0,"response":{"ok":1}})")});
    service->getSlotGames();
    service->getQuestInfo();
    const double started = loop.clock().seconds();
    // A value that fails the lower bound below if no error event ever sets it.
    double failedAt = -1;
    listeners += bus->addEventListener(ServerEvent::ERROR, [&](vp::Event&) { failedAt = loop.clock().seconds(); });
    // Bytes come in real time between virtual seconds: the idle time-out never trips.
    for (int i = 0; i < 70 && answers() == 0; ++i) {
        // Each round lets real bytes arrive for 0.04 seconds with the clock held, then moves the
        // clock by a whole second. Seventy rounds go past the deadline of 60, so a missing failure
        // ends the loop and trips the assertion instead of hanging.
        vt::pumpFrozen(loop, service->http(), [] { return false; }, 0.04);
        loop.advance(1.0);
    }
    ASSERT_GE(answers(), 1u);
    // The small tolerance covers rounding in the clock's sums. The upper bound is one second later
    // because the clock moves in steps of that size.
    EXPECT_GE(failedAt - started, 60.0 - 1e-6);
    EXPECT_LE(failedAt - started, 61.0);
    EXPECT_EQ(heard[1].type, ServerEvent::ERROR);
    EXPECT_EQ(heard[1].method, "slotMenu");
    EXPECT_EQ(heard[1].data.record<ServerErrorVO>()->errorCode, 100u);
    ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
    EXPECT_EQ(heard.back().type, ServerEvent::RESPONSE);
    EXPECT_EQ(heard.back().method, "questInfo");
}

TEST_F(ServerDataServiceTest, AnAnswerLargerThanTheCapFailsWhileItArrivesAndTheQueueGoesOn) {
    EXPECT_EQ(service->maxAnswerBytes, std::size_t{4} << 20);  // the setting's default
    // Lowered from 4194304 bytes so that a body of about 300000 is already three times too large
    // and the test stays quick.
    service->maxAnswerBytes = 100000;
    std::string list = R"({"err":0,"response":[)";
    for (int i = 0; list.size() < 300000; ++i) list += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    list += "]}";
    // The same body once with its length announced and once without. In the second case the size
    // is not known beforehand, so the bytes have to be counted as they come.
    for (const Reply& big : {Reply::json(list), Reply::noLength(list, "application/json")}) {
        heard.clear();
        serve({big, Reply::json(R"({"err":0,"response":{"ok":1}})")});
        service->getSlotGames();
        service->getQuestInfo();
        ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
        EXPECT_EQ(heard[1].type, ServerEvent::ERROR);
        EXPECT_EQ(heard[1].method, "slotMenu");
        auto err = heard[1].data.record<ServerErrorVO>();
        ASSERT_TRUE(err);
        EXPECT_EQ(err->errorCode, 100u);
        EXPECT_LT(err->errorMessage.value_or("").size(), 200u);
        EXPECT_EQ(heard.back().type, ServerEvent::RESPONSE);
    }
}

TEST_F(ServerDataServiceTest, TheAnswerPayloadIsThePartOfTheOneParsedEnvelope) {
    serve({Reply::json(R"({"err":0,"response":{"slots":[1,2,3]}})")});
    service->getSlotGames();
    ASSERT_TRUE(pumpUntil([&] { return answers() == 1; }));
    ASSERT_TRUE(heard.back().data.json());
    // No copy: the event (and every copy of it) points into the envelope the client keeps.
    EXPECT_EQ(heard.back().data.json(), &service->responseData()["response"]);
    EXPECT_EQ(*heard.back().data.json(), (Json{{"slots", {1, 2, 3}}}));
}

TEST_F(ServerDataServiceTest, DebugLogsLeaveOutSecretsAndTheGuestIdAndEscapeServerTexts) {
    CapturedLog log;
    model->currentUser->uid = "guest-credential-42";
    // The secrets sit at different depths, some within nested lists, so hiding them at the top
    // level alone would not pass. The line breaks also come in two forms: as JSON escapes that
    // turn into real ones when parsed, and as raw characters in an HTML error page.
    serve({Reply::json(R"({"err":0,"response":{"uid":"guest-credential-42","key":"K-SECRET","list":[{"deep":)"
                       R"([{"signature":"SIG-SECRET","signedData":"DATA-SECRET","access_token":"TOKEN-SECRET"}]}],)"
                       R"("customMessage":"hi\r\nINFO forged line"}})"),
           Reply::html(500, "<html>\r\nINFO forged too</html>")});
    service->getUserInfo(std::string("guest-credential-42"));
    service->getQuestInfo();
    ASSERT_TRUE(pumpUntil([&] { return answers() == 2; }));
    const std::string text = log.text();
    EXPECT_NE(text.find("answer"), std::string::npos) << text;
    for (const char* hidden : {"guest-credential-42", "K-SECRET", "SIG-SECRET", "DATA-SECRET", "TOKEN-SECRET", "secret_key_abcd"})
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << "\n" << text;
    // A line break written through unescaped would let the server's text start a line of its own
    // that reads like a log entry.
    EXPECT_EQ(text.find("\nINFO forged"), std::string::npos) << text;
}

TEST_F(ServerDataServiceTest, ThePlayersUidIsLeftOutOfTheLogWhicheverFieldCarriesIt) {
    CapturedLog log;
    const std::string me = "C22B0524-244E-46A3-ECF4-EECF856E3A7C1798344553152";
    model->currentUser->uid = me;
    auto profile = std::make_shared<SocialDataVO>();
    profile->uid = me;
    auto pal = std::make_shared<FriendVO>();
    pal->uid = "friend-7";
    profile->fbFriends = {pal};
    model->currentUser->socialProfile = profile;
    // The player's own entry comes back among the friends, and a server may echo the id anywhere.
    serve({Reply::json(R"({"err":0,"response":{"friends":[{"uid":")" + me + R"(","note":")" + me + R"("}]}})")});
    const std::pair<const char*, std::function<void()>> carriers[] = {
        {"userStartup", [&] { service->getUserInitData(*profile); }},
        {"friendsInfo", [&] { service->getFriendsData(); }},
        {"userInfo", [&] { service->getUserInfo(me); }},
        {"getBouns", [&] { service->getMoneyFromMachine(me, 10); }},
        {"achievmentsList", [&] { service->getAchievmentsList(me); }},
        {"giftsList", [&] { service->getGiftsList(me); }},
        {"sendGift", [&] { service->sendGifts(me, {"friend-7"}); }},
        {"collectGift", [&] { service->collectGift(me, 1, true); }},
        {"removeGift", [&] { service->removeGift(me, 1); }},
        {"getUsersForGifts", [&] { service->getUserListForGifts(me, {pal}); }},
        {"startSession", [&] { service->startGameSession(me); }},
        {"import", [&] { service->mergeAccounts(SocialDataVO{}, me); }},
        {"slotMenu", [&] { service->getSlotGames(); }},  // the common field alone
    };
    // All thirteen requests are queued at once and sent in turn; the single reply repeats for
    // each, so the player's id also comes back in every answer.
    for (const auto& [method, send] : carriers) send();
    ASSERT_TRUE(pumpUntil([&] { return answers() == std::size(carriers); }));
    const std::string text = log.text();
    for (const auto& [method, send] : carriers) {
        // Shows that each request was in fact logged. Only then does the absence of the id below
        // mean that it was left out of the text, and not that nothing was written.
        EXPECT_NE(text.find(std::string("\"req\":\"") + method + "\""), std::string::npos) << method << " is logged";
    }
    EXPECT_NE(text.find("friend-7"), std::string::npos) << "friends' ids are no secret of this player";
    EXPECT_EQ(text.find(me), std::string::npos) << text;
}
