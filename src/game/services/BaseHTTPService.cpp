/*
 * Carries each request through one cycle: sendRequest queues it, checkNextChain takes it out and
 * starts the load, onLoaded hands the body to handleAnswer, and endCurrent moves on to the next.
 * The current bag and ticket stay in place until the answer's events have been dispatched, because
 * dispatch reads the method and ticket from them. A generation number ties each load to the state
 * that started it, so completions from before a reset are ignored. Subclasses supply the endpoint,
 * the common fields and the payload checks.
 */
#include "services/BaseHTTPService.h"

#include <algorithm>

#include "events/EventData.h"
#include "events/ServerEvent.h"
#include "model/vo/ServerErrorVO.h"
#include "platform/core/Log.h"
#include "utils/GameSettings.h"
#include "platform/net/Url.h"

namespace velmar {

using namespace vp::json;

namespace {
const vp::Logger& log() {
    static const vp::Logger l("BaseHTTPService");
    return l;
}

// absent, null, false, or a number or text that reads as 0.
bool isSuccessCode(const vp::Json* err) {
    if (!err || err->is_null()) return true;
    if (err->is_boolean()) return !err->get<bool>();
    if (err->is_number()) return err->get<double>() == 0.0;
    if (err->is_string()) return textToNumber(err->get<std::string>()) == 0.0;
    // Arrays and objects count as an error code.
    return false;
}
}  // namespace

// The limits are read from the settings once, here. checkNextChain copies the public fields into
// each request, so a later change applies from the next send.
BaseHTTPService::BaseHTTPService(std::shared_ptr<vp::EventDispatcher> bus, vp::HttpClient::Options http)
    : requestDeadline(GameSettings::current().requestDeadline),
      maxAnswerBytes(GameSettings::current().maxAnswerBytes),
      bus_(std::move(bus)),
      http_(std::make_unique<vp::HttpClient>(std::move(http))) {}

BaseHTTPService::~BaseHTTPService() { http_.reset(); }

// With nothing in flight the request leaves before this returns, so REQUEST listeners see the
// ticket before the caller does.
std::uint64_t BaseHTTPService::sendRequest(vp::Json bag) {
    const std::uint64_t ticket = nextTicket_++;
    _requestVars.push_back({std::move(bag), ticket});
    checkNextChain();
    return ticket;
}

void BaseHTTPService::fillRequiredParams(vp::Json&) {}

const vp::Json& BaseHTTPService::responseData() const {
    static const vp::Json none;
    return _responseData ? *_responseData : none;
}

bool BaseHTTPService::needsPayload(const std::string&) const { return false; }
std::optional<std::string> BaseHTTPService::checkPayload(const std::string&, const vp::Json&) const { return std::nullopt; }

std::string BaseHTTPService::currentMethod() const {
    const auto* req = find(_currentRequestVars, "req");
    return toText(req).value_or("");
}

void BaseHTTPService::checkNextChain() {
    if (_requestInProgress || _requestVars.empty()) return;
    // Marked before any listener runs: a sendRequest made from a REQUEST listener then only joins
    // the queue.
    _requestInProgress = true;
    Queued next = std::move(_requestVars.front());
    _requestVars.pop_front();
    _currentRequestVars = std::move(next.bag);
    currentTicket_ = next.ticket;
    const std::uint64_t generation = ++generation_;
    fillRequiredParams(_currentRequestVars);

    std::string url = endpoint();
    if (auto it = _currentRequestVars.find("requestURL"); it != _currentRequestVars.end()) {
        const auto other = toText(&*it);
        // Taken out of the bag whether or not it is accepted, so the override is not sent as a
        // field. A refused one falls back to endpoint().
        _currentRequestVars.erase(it);
        if (other && vp::httpsHostAllowed(*other, {allowedHost()})) url = *other;
        else log().warn("requestURL outside the game-server host ignored");
    }
    // Built before REQUEST is dispatched, so the event's listeners cannot change what is sent.
    const std::string body = "data=" + write(_currentRequestVars);
    auto start = [&] {
        auto request = vp::HttpRequest::formPost(url, body);
        request.idleTimeout = idleTimeout;
        request.deadline = requestDeadline;
        request.maxBytes = maxAnswerBytes;
        http_->start(std::move(request), [this, generation](const vp::HttpResult& r) { onLoaded(generation, r); });
        if (log().debugEnabled()) log().debug("sent {}", vp::Log::redactBody(body));
    };
    // The request command may lock the screen first; the load starts even if a
    // listener fails, so the queue never stalls.
    try {
        // A listener that calls reset() here does not stop this load, but the captured generation
        // is then old and the answer will be ignored.
        dispatch(ServerEvent::REQUEST, {});
    } catch (...) {
        start();
        throw;
    }
    start();
}

// A ticket still counts as pending while its own answer is being handled, since endCurrent clears
// the mark only afterwards.
bool BaseHTTPService::isPending(std::uint64_t ticket) const {
    if (_requestInProgress && currentTicket_ == ticket) return true;
    return std::any_of(_requestVars.begin(), _requestVars.end(), [ticket](const Queued& q) { return q.ticket == ticket; });
}

void BaseHTTPService::reset() {
    _requestVars.clear();
    _requestInProgress = false;
    // A load sent as generation 3 finds 4 here when it completes, and onLoaded drops it.
    ++generation_;
}

void BaseHTTPService::onLoaded(std::uint64_t generation, const vp::HttpResult& result) {
    if (generation != generation_) {
        log().debug("answer of a request dropped by reset ignored");
        return;
    }
    try {
        if (result.ok) handleAnswer(result.body);
        else {
            log().debug("transfer failed: {}", vp::Log::escaped(result.error));
            fail(result.error);
        }
    } catch (...) {
        // A handler that throws must not leave the in-progress mark set, or no queued request
        // would be sent again.
        endCurrent(generation);
        throw;
    }
    endCurrent(generation);
}

// Unless a handler reset the queue meanwhile (and maybe started another request).
void BaseHTTPService::endCurrent(std::uint64_t generation) {
    if (generation != generation_) return;
    _requestInProgress = false;
    checkNextChain();
}

void BaseHTTPService::fail(const std::string& message) {
    dispatch(ServerEvent::ERROR, std::make_shared<ServerErrorVO>(100, message));
}

void BaseHTTPService::handleAnswer(const std::string& body) {
    // Secrets and the player's id are left out at any depth; texts come out escaped.
    if (log().debugEnabled()) log().debug("answer {}", vp::Log::redactBody(body));
    std::string why;
    auto parsed = parse(body, &why);
    if (!parsed) {
        // An unreadable body is its own message; one nested too deep gets the reason instead.
        fail(nestedWithin(body) ? body : "answer refused: " + why);
        return;
    }
    // The one parsed copy of the answer: the event's payload points into it.
    auto envelope = std::make_shared<vp::Json>(std::move(*parsed));
    parsed.reset();
    // Bare answers become envelopes so that the steps below see one shape: null turns into
    // {"response":true} and false into {"response":false}.
    if (envelope->is_null()) *envelope = vp::Json{{"response", true}};
    else if (envelope->is_boolean()) *envelope = vp::Json{{"response", envelope->get<bool>()}};
    else if (envelope->is_number() || envelope->is_string()) {
        // Neither an envelope nor a bare flag: the request ends as an unreadable answer.
        fail(body);
        return;
    }
    // Stored before the events go out, so listeners calling responseData() get this answer and not
    // the previous one.
    _responseData = envelope;
    const vp::Json* err = find(*envelope, "err");
    const vp::Json* response = find(*envelope, "response");
    // The order of the branches matters: the two payload checks apply only to answers without an
    // error code, and an empty payload is refused before checkPayload looks at it.
    if (isSuccessCode(err) && isEmptyData(response) && needsPayload(currentMethod())) {
        // A game step that answers nothing would leave its screen waiting for ever.
        dispatch(ServerEvent::ERROR, std::make_shared<ServerErrorVO>(100, std::string("empty answer")));
    } else if (auto bad = isSuccessCode(err) && response ? checkPayload(currentMethod(), *response) : std::nullopt) {
        log().error("{} answer refused: {}", currentMethod(), *bad);
        dispatch(ServerEvent::ERROR, std::make_shared<ServerErrorVO>(100, *bad));
    } else if (isSuccessCode(err)) {
        // The pointer aims at "response" but shares ownership of the whole envelope, so the
        // payload outlives this call for a listener that keeps it.
        dispatch(ServerEvent::RESPONSE,
                 response ? EventData(std::shared_ptr<const vp::Json>(envelope, response)) : EventData());
    } else {
        // The server's own code and text are passed on: {"err":7,"response":"no"} is reported as
        // error 7 with the message "no".
        dispatch(ServerEvent::ERROR, std::make_shared<ServerErrorVO>(toUint(err), toText(response)));
    }
}

void BaseHTTPService::dispatch(const char* type, EventData data) {
    ServerEvent e(type, currentMethod(), std::move(data));
    e.ticket = currentTicket_;
    bus_->dispatchEvent(e);
}

}  // namespace velmar
