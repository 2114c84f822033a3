#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// A request, answer or failure of the game-server client, on the main context bus.
// `serverMethod` is the request's method; `serverData` the answer's payload or a ServerErrorVO.
class ServerEvent : public vp::Event {
public:
    static constexpr const char* kClassName = "ServerEvent";
    static constexpr const char* REQUEST = "ServerEvent.REQUEST";
    static constexpr const char* RESPONSE = "ServerEvent.RESPONSE";
    static constexpr const char* ERROR = "ServerEvent.ERROR";
    static constexpr std::array<const char*, 3> kTypes = {REQUEST, RESPONSE, ERROR};

    ServerEvent(std::string type, std::string method, EventData data = {}, bool bubbles = false,
                bool cancelable = false)
        : vp::Event(std::move(type), bubbles, cancelable), serverMethod(std::move(method)), serverData(std::move(data)) {}
    ServerEvent(const ServerEvent& o)
        : vp::Event(o), serverMethod(o.serverMethod), serverData(o.serverData), ticket(o.ticket) {}

    std::string serverMethod;
    EventData serverData;
    // The ticket that sendRequest gave for the request (0 for events of other senders),
    // so that a waiting caller can tell its own answer from another request's.
    std::uint64_t ticket = 0;

    std::shared_ptr<vp::Event> clone() const override { return std::make_shared<ServerEvent>(*this); }
    std::string toString() const override;
};

}  // namespace velmar
