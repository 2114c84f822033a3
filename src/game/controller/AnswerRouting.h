#pragma once

#include <memory>

#include "events/EventData.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/mvc/Injector.h"

namespace vp {
class EventDispatcher;
}

namespace velmar {

class ApplicationModel;
class InAppPurchaseService;
class ServerDataService;
class ServerEvent;
class SlotEvent;

// What a method's answer route (its row of the method table) may reach while one
// answer is handled: the model, the module bus, the client, the bound services.
class AnswerRouting {
public:
    AnswerRouting(ServerEvent& event, ApplicationModel& model, ServerDataService& client, vp::EventDispatcher& moduleBus,
                  std::shared_ptr<vp::Injector> injector, double& specialOfferDelay);

    ServerEvent& event() { return event_; }
    ApplicationModel& model() { return model_; }

    // Dispatches `type` with `payload` on the module bus.
    void toModule(const char* type, EventData payload);
    // Dispatches `type` with {result: data} on the module bus.
    void wrapped(const char* type, const vp::Json& data);
    // Hands {result: data} as an undispatched `type` to the purchase service when store
    // billing works; otherwise dispatches it on the module bus.
    void toPurchases(const char* type, const vp::Json& data, void (InAppPurchaseService::*handler)(SlotEvent&));
    // Queues "userInfo" for the current player, behind the requests already waiting.
    void requestUserInfo();
    void setSpecialOfferDelay(double seconds) { specialOfferDelay_ = seconds; }

    // The bound service, or nullptr (logged) when this build binds none.
    template <class T>
    std::shared_ptr<T> service(const char* name) {
        if (injector_ && injector_->hasMapping<T>()) return injector_->get<T>();
        logDropped(name);
        return nullptr;
    }

private:
    static void logDropped(const char* service);

    ServerEvent& event_;
    ApplicationModel& model_;
    ServerDataService& client_;
    vp::EventDispatcher& moduleBus_;
    std::shared_ptr<vp::Injector> injector_;
    double& specialOfferDelay_;
};

}  // namespace velmar
