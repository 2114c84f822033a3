#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "events/EventData.h"
#include "platform/core/EventDispatcher.h"
#include "platform/io/Json.h"
#include "platform/net/HttpClient.h"

namespace velmar {

// The transport to the game server: a first-in-first-out queue of request bags,
// sent one at a time as form posts ("data=" + the bag's JSON), each answer
// normalised into an envelope and reported as a ServerEvent on the context bus.
class BaseHTTPService {
public:
    static constexpr double kIdleTimeoutSeconds = 15.0;

    explicit BaseHTTPService(std::shared_ptr<vp::EventDispatcher> bus, vp::HttpClient::Options http = {});
    virtual ~BaseHTTPService();
    BaseHTTPService(const BaseHTTPService&) = delete;
    BaseHTTPService& operator=(const BaseHTTPService&) = delete;

    // Drops the queue and the in-flight mark. The load in flight runs on, but its
    // answer is never reported.
    void reset();

    std::size_t queuedCount() const { return _requestVars.size(); }
    bool requestInProgress() const { return _requestInProgress; }
    // Whether the request of `ticket` is still queued or in flight.
    bool isPending(std::uint64_t ticket) const;
    const vp::Json& currentRequestVars() const { return _currentRequestVars; }
    // The last parsed answer envelope (shared with the payload of its event).
    const vp::Json& responseData() const;
    // The ticket of the request in flight: while its answer is handled, the answer's.
    std::uint64_t currentTicket() const { return currentTicket_; }
    // The transport, for hosts and tests that pump the network by hand.
    vp::HttpClient& http() { return *http_; }
    void setEventDispatcher(std::shared_ptr<vp::EventDispatcher> bus) { bus_ = std::move(bus); }
    // Seconds without a byte before a load fails (15 by default).
    double idleTimeout = kIdleTimeoutSeconds;
    // Seconds a load may take in all before it fails (the setting, 60 by default).
    double requestDeadline;
    // Largest answer body; a longer one fails while it arrives (the setting, 4 MB by default).
    std::size_t maxAnswerBytes;

protected:
    // Queues the bag and sends it when nothing else is in flight. The ticket comes
    // back on every event of this request.
    virtual std::uint64_t sendRequest(vp::Json bag);
    // Writes the common fields over the bag that is about to leave.
    virtual void fillRequiredParams(vp::Json& bag);
    void checkNextChain();
    // The game-server endpoint.
    virtual std::string endpoint() const = 0;
    // Methods whose answer is useless without a payload: an empty one is a failure.
    virtual bool needsPayload(const std::string& method) const;
    // Why a successful answer's payload cannot be used (it then fails as an
    // unreadable answer), or none.
    virtual std::optional<std::string> checkPayload(const std::string& method, const vp::Json& payload) const;
    // The host that `requestURL` may name.
    virtual std::string allowedHost() const = 0;
    // An answer body of the request in flight: the envelope steps and the events.
    void handleAnswer(const std::string& body);

private:
    struct Queued {
        vp::Json bag;
        std::uint64_t ticket;
    };
    void onLoaded(std::uint64_t generation, const vp::HttpResult& result);
    void fail(const std::string& message);
    void dispatch(const char* type, EventData data);
    void endCurrent(std::uint64_t generation);
    std::string currentMethod() const;

    std::shared_ptr<vp::EventDispatcher> bus_;
    std::deque<Queued> _requestVars;
    bool _requestInProgress = false;
    vp::Json _currentRequestVars;
    std::shared_ptr<const vp::Json> _responseData;
    std::uint64_t nextTicket_ = 1;
    std::uint64_t currentTicket_ = 0;
    // Bumped by every send and by reset(): a completion of an older load is stale.
    std::uint64_t generation_ = 0;
    // Last member: it ends its transfers, whose callbacks hold `this`, before the rest goes.
    std::unique_ptr<vp::HttpClient> http_;
};

}  // namespace velmar
