/*
 * Gives an answer's route its ways out: the module bus, the purchase service or a new client
 * request. The model, client, bus, event and delay are held by reference, so an instance must not
 * outlive the handling of its answer. Writing the delay changes the caller's own variable.
 */
#include "controller/AnswerRouting.h"

#include "controller/ServerAnswerPayloads.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"

namespace velmar {

AnswerRouting::AnswerRouting(ServerEvent& event, ApplicationModel& model, ServerDataService& client,
                             vp::EventDispatcher& moduleBus, std::shared_ptr<vp::Injector> injector,
                             double& specialOfferDelay)
    : event_(event),
      model_(model),
      client_(client),
      moduleBus_(moduleBus),
      injector_(std::move(injector)),
      specialOfferDelay_(specialOfferDelay) {}

void AnswerRouting::toModule(const char* type, EventData payload) {
    moduleBus_.dispatchEvent(SlotEvent(type, std::move(payload)));
}

void AnswerRouting::wrapped(const char* type, const vp::Json& data) { toModule(type, answer_payloads::wrapResult(data)); }

// The event goes straight to the handler and never onto the bus. With no service bound, which
// service() logs, or with billing unsupported, the same wrapped payload is dispatched to the
// modules instead.
void AnswerRouting::toPurchases(const char* type, const vp::Json& data,
                                void (InAppPurchaseService::*handler)(SlotEvent&)) {
    auto purchases = service<InAppPurchaseService>("InAppPurchaseService");
    if (purchases && purchases->isSupported()) {
        SlotEvent undispatched(type, answer_payloads::wrapResult(data));
        ((*purchases).*handler)(undispatched);
    } else {
        wrapped(type, data);
    }
}

// With no current user the request still goes out, carrying an empty uid.
void AnswerRouting::requestUserInfo() { client_.getUserInfo(model_.currentUser ? model_.currentUser->uid : Text{}); }

void AnswerRouting::logDropped(const char* service) {
    static const vp::Logger logger("ProcessServerResponseCommand");
    logger.error("no {} bound: answer dropped", service);
}

}  // namespace velmar
