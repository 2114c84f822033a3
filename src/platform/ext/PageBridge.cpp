/*
 * Holds the one page bridge of the process and plays a scripted web page. Calls towards the page
 * are written to a record first; social calls then pick their scripted answer at once and queue
 * it, so it arrives after the asking call has returned. Calls from the page run the other way and
 * at once, through an event dispatcher whose event carries the arguments.
 */
#include "platform/ext/PageBridge.h"

#include "platform/core/BoundedRecord.h"

namespace vp {

namespace {
std::shared_ptr<PageBridge>& installedPage() {
    static std::shared_ptr<PageBridge> page;
    return page;
}

struct PageCall : Event {
    PageCall(std::string name, Json a) : Event(std::move(name)), args(std::move(a)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<PageCall>(*this); }
    Json args;
};
}  // namespace

std::shared_ptr<PageBridge> hostPage() {
    auto& page = installedPage();
    // The stub is kept once made, so later calls share it; installing null brings a new stub on
    // the next call.
    if (!page) page = std::make_shared<PageBridgeStub>();
    return page;
}

void installHostPage(std::shared_ptr<PageBridge> page) { installedPage() = std::move(page); }

void PageBridgeStandIn::later(std::function<void()> fn) {
    // The copy must be queued before the move below empties `fn`.
    if (answerTwice) posted_.callLater(0, fn);
    posted_.callLater(0, std::move(fn));
}

void PageBridgeStandIn::call(const std::string& fn, const Json& args) {
    appendBounded(calls_, "call " + fn + " " + json::write(args));
    if (fn == "console.log") console_.push_back(args);
}

Connection PageBridgeStandIn::addCallback(const std::string& name, Callback fn) {
    // The cast holds because callBack is the only sender on this dispatcher and sends nothing but
    // PageCall.
    return callbacks_->addEventListener(name, [fn = std::move(fn)](Event& e) { fn(static_cast<PageCall&>(e).args); });
}

bool PageBridgeStandIn::callBack(const std::string& name, const Json& args) {
    if (!callbacks_->hasEventListener(name)) return false;
    PageCall e(name, args);
    callbacks_->dispatchEvent(e);
    return true;
}

void PageBridgeStandIn::socialInit(const std::string& appId) { appendBounded(calls_, "init " + appId); }

void PageBridgeStandIn::socialApi(const std::string& path, const Json& params, const std::string& method, Answer answer) {
    appendBounded(calls_, "api " + method + " " + path + " " + json::write(params));
    auto it = graph.find(method + " " + path);
    // The answer is copied now, so changing `graph` afterwards does not alter an answer already
    // queued.
    GraphAnswer a = it != graph.end() ? it->second : GraphAnswer{nullptr, Json{{"message", "no answer"}}};
    if (answer) later([answer = std::move(answer), a = std::move(a)] { answer(a.result, a.failure); });
}

void PageBridgeStandIn::socialDialog(const std::string& name, const Json& params, Answer answer) {
    appendBounded(calls_, "dialog " + name + " " + json::write(params));
    if (answer) later([answer = std::move(answer), a = dialog] { answer(a.result, a.failure); });
}

void PageBridgeStandIn::socialLogin(const std::string& permissions, LoginAnswer answer) {
    appendBounded(calls_, "login " + permissions);
    Json auth;
    // A scripted login is used up even when the caller passed no answer function.
    if (!logins.empty()) {
        auth = std::move(logins.front());
        logins.pop_front();
    }
    if (answer) later([answer = std::move(answer), auth = std::move(auth)] { answer(auth); });
}

std::vector<std::string> PageBridgeStandIn::consoleLines() const {
    std::vector<std::string> lines;
    for (const Json& args : console_)
        if (args.is_array() && !args.empty() && args[0].is_string()) lines.push_back(args[0].get<std::string>());
    return lines;
}

}  // namespace vp
