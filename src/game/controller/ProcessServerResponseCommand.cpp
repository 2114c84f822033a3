/*
 * Handles one server answer from start to finish. It lifts the request lock, lets the method's
 * route deliver the data, then runs three follow-up steps that look for extra fields in the same
 * answer. The steps are independent of each other and of the method, apart from the quest step,
 * which skips one. The special offer is the only part that outlives execute.
 */
#include "controller/ProcessServerResponseCommand.h"

#include <cmath>
#include <functional>
#include <limits>

#include "controller/AnswerRouting.h"
#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "platform/core/Log.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static vp::Logger l("ProcessServerResponseCommand");
    return l;
}

}  // namespace

void ProcessServerResponseCommand::inject(vp::Injector& in) {
    // Kept weakly, so this command does not keep the injector alive. If it has gone, AnswerRouting
    // gets a null injector and reports services as unbound.
    injector_ = in.shared_from_this();
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    contextBus_ = in.get<vp::ContextBus>();
    moduleBus_ = in.get<vp::ModuleBus>();
}

void ProcessServerResponseCommand::execute() {
    auto& e = event<ServerEvent>();
    // Comes before every early return and before routing, so even an empty answer lifts its lock.
    contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));

    // Held, not copied: handlers may replace the event's payload meanwhile.
    const auto held = e.serverData.sharedJson();
    // The check spares writing out a whole answer when debug logging is off; JSON passes through
    // the redaction before it is logged.
    if (logger().debugEnabled())
        logger().debug("{}", held ? vp::json::write(vp::Log::redacted(*held)) : vp::Log::escaped(e.serverData.toString()));
    // An empty game step never gets here: the client reports it as a failure.
    if (!held || vp::json::isEmptyData(held.get())) return;
    const vp::Json& data = *held;

    // Reset before routing, because a route may replace the delay through AnswerRouting and the
    // offer step below reads the result.
    specialOfferDelay_ = SPECIAL_OFFER_DELAY;
    // Runs outside the guard: an exception from a route leaves execute, and the three steps are
    // not run.
    route(e, data);

    // Lets one step fail without stopping the next. An answer that is an array, for example, makes
    // each step throw and be logged as skipped.
    auto guarded = [&](const char* step, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            logger().debug("{} skipped: {}", step, ex.what());
        }
    };
    guarded("special offer", [&] { specialOfferStep(data); });
    guarded("custom message", [&] { customMessageStep(data); });
    guarded("quest progress", [&] { questProgressStep(e.serverMethod, data); });
}

void ProcessServerResponseCommand::route(ServerEvent& e, const vp::Json& data) {
    const ServerMethodInfo* method = ServerMethod::find(e.serverMethod);
    // An unknown method, or one with no route, is not an error; the follow-up steps still run for
    // it.
    if (!method || !method->route) return;
    AnswerRouting to(e, *model, *dataService, *moduleBus_, injector_.lock(), specialOfferDelay_);
    method->route(to, data);
}

void ProcessServerResponseCommand::specialOfferStep(const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    if (!vp::json::flagField(data, "hasSpecial")) return;
    // The command waits for the offer: its context's disposal drops the call with it.
    detain();
    // The callback uses this, so the detain above must hold until its last line; release comes
    // after the final use of a member.
    tasks().callLater(specialOfferDelay_, [this] {
        PopupManager::showPopup(std::make_shared<SpecialOfferPopup>());
        dataService->getOfferForUser();
        release();
    });
}

void ProcessServerResponseCommand::customMessageStep(const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    const vp::Json* message = vp::json::find(data, "customMessage");
    // A missing, non-string or empty message shows no popup.
    if (!message || !message->is_string() || message->get_ref<const std::string&>().empty()) return;
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, vp::Json{{"message", *message}});
    PopupManager::showPopup(popup);
}

void ProcessServerResponseCommand::questProgressStep(const std::string& method, const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    // The quest info answer is left out here even when it has a "questProgress" field.
    if (method == ServerMethod::QUEST_INFO) return;
    const vp::Json* p = vp::json::find(data, "questProgress");
    if (!p || !p->is_number()) return;
    double v = p->get<double>();
    // Only whole numbers from 1 to the int32 maximum pass, which keeps the cast below in range.
    // 3.0 is accepted as 3; 2.5, 0, -1 and 3e9 are ignored.
    if (!std::isfinite(v) || v != std::trunc(v) || v <= 0 || v > std::numeric_limits<std::int32_t>::max()) return;
    model->updateQuestProgress(static_cast<std::int32_t>(v));
}

}  // namespace velmar
