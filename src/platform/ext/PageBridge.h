#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/io/Json.h"

namespace vp {

// The scripts of the web page that hosts the web build: plain page functions, the
// functions the page may call back, and the page's social-network script. Whatever
// comes back over the bridge is the page's word: callers check it. Answers arrive
// later on the UI thread, never inside the call that asked.
class PageBridge {
public:
    // The social script's answer as (result, failure); either may be null.
    using Answer = std::function<void(const Json& result, const Json& failure)>;
    // A login's authentication answer (holding "accessToken"), or null.
    using LoginAnswer = std::function<void(const Json& auth)>;
    using Callback = std::function<void(const Json& args)>;

    virtual ~PageBridge() = default;
    virtual bool available() const = 0;
    // The id under which the page knows the embedded application (the page's scripts
    // name it when they call back); empty without a page.
    virtual std::string objectId() const { return {}; }
    // Calls the page function `fn` with the list `args`; its errors and result are dropped.
    virtual void call(const std::string& fn, const Json& args) = 0;
    // Lets the page call `name` with a list of arguments while the connection lasts.
    [[nodiscard]] virtual Connection addCallback(const std::string& name, Callback fn) = 0;

    virtual void socialInit(const std::string& appId) = 0;
    virtual void socialApi(const std::string& path, const Json& params, const std::string& method, Answer answer) = 0;
    virtual void socialDialog(const std::string& name, const Json& params, Answer answer) = 0;
    virtual void socialLogin(const std::string& permissions, LoginAnswer answer) = 0;
};

// The binding of builds without a web page: not available, and nothing answers.
class PageBridgeStub final : public PageBridge {
public:
    bool available() const override { return false; }
    void call(const std::string&, const Json&) override {}
    Connection addCallback(const std::string&, Callback) override { return {}; }
    void socialInit(const std::string&) override {}
    void socialApi(const std::string&, const Json&, const std::string&, Answer) override {}
    void socialDialog(const std::string&, const Json&, Answer) override {}
    void socialLogin(const std::string&, LoginAnswer) override {}
};

// The page that hosts this run: the one installed (the web host, a test), else a stub.
std::shared_ptr<PageBridge> hostPage();
void installHostPage(std::shared_ptr<PageBridge> page);

// The stand-in page of the tests: scripted answers of the social script, a record of
// every call, and the page's side of the callbacks (`callBack`).
class PageBridgeStandIn final : public PageBridge {
public:
    struct GraphAnswer {
        Json result;
        Json failure;
    };

    // The answer of "METHOD path" (e.g. "GET /me"); a path with no script answers
    // (null, {"message": "no answer"}).
    std::map<std::string, GraphAnswer> graph;
    // Answers of the logins, in turn; with none left a login answers null.
    std::deque<Json> logins;
    // The result of every dialog.
    GraphAnswer dialog{Json::object(), nullptr};
    // A misbehaving page: every social answer comes twice.
    bool answerTwice = false;
    std::string id = "velmarSlots";

    bool available() const override { return true; }
    std::string objectId() const override { return id; }
    void call(const std::string& fn, const Json& args) override;
    Connection addCallback(const std::string& name, Callback fn) override;
    void socialInit(const std::string& appId) override;
    void socialApi(const std::string& path, const Json& params, const std::string& method, Answer answer) override;
    void socialDialog(const std::string& name, const Json& params, Answer answer) override;
    void socialLogin(const std::string& permissions, LoginAnswer answer) override;

    // The page calls `name` with `args`, now; false when nothing is added under that name.
    bool callBack(const std::string& name, const Json& args);
    // Every call, as "kind name JSON": "call console.log [...]", "api GET /me {...}",
    // "dialog apprequests {...}", "login publish_actions", "init 123".
    const std::vector<std::string>& calls() const { return calls_; }
    // The texts written to the page's console.
    std::vector<std::string> consoleLines() const;

private:
    void later(std::function<void()> fn);

    std::vector<std::string> calls_;
    std::vector<Json> console_;
    std::shared_ptr<EventDispatcher> callbacks_ = std::make_shared<EventDispatcher>();
    TaskScope posted_;  // last: pending answers go first
};

}  // namespace vp
