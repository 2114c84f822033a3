#pragma once

#include <memory>

#include "events/EventData.h"
#include "platform/io/Json.h"
#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class EventDispatcher;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;
class ServerEvent;

// "ServerEvent.RESPONSE": unlocks, routes the answer to the model, the module bus
// or a service, then runs the special-offer, server-message and quest-progress steps.
class ProcessServerResponseCommand : public vp::Command {
public:
    static constexpr double SPECIAL_OFFER_DELAY = 4.5;
    static constexpr double BONUS_SPECIAL_OFFER_DELAY = 5.0;

    void inject(vp::Injector& in);
    void execute() override;

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;

private:
    // By the method's row of the method table.
    void route(ServerEvent& e, const vp::Json& data);
    void specialOfferStep(const vp::Json& data);
    void customMessageStep(const vp::Json& data);
    void questProgressStep(const std::string& method, const vp::Json& data);

    // Services are looked up only by the answers that use them.
    std::weak_ptr<vp::Injector> injector_;
    std::shared_ptr<vp::EventDispatcher> contextBus_;
    std::shared_ptr<vp::EventDispatcher> moduleBus_;
    double specialOfferDelay_ = SPECIAL_OFFER_DELAY;
};

}  // namespace velmar
