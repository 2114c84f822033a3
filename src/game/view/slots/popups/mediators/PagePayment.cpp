/*
 * Starts a payment through the hosting page and passes a checked report of it to the game server.
 * The pay method stores the service, the shop's callback and the page connection in one
 * process-wide registration; a later report is validated, compared with the ids already sent, and
 * only then forwarded. The ticket the service returns goes to the shop that started the latest
 * payment, if it still exists.
 */
#include "view/slots/popups/mediators/PagePayment.h"

#include <algorithm>
#include <vector>

#include "model/vo/BuyCoinVO.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "velmar/WebPayment.h"

namespace velmar {

namespace {
bool textOrNumber(const vp::Json* v) { return v && (v->is_string() || v->is_number()); }

// What stands under the callback name: the latest payment's handler, where it
// sends, and the payments already sent, whichever shop started them.
struct Registration {
    vp::ScopedConnection connection;
    // Weak, so a registration that outlives the shop does not keep the service alive.
    std::weak_ptr<ServerDataService> dataService;
    std::function<void(std::uint64_t)> onAccepting;
    // Grows for the whole run and is not cleared by a new payment, so a repeat is recognised
    // across shops.
    std::vector<std::string> paymentsSent;
};
Registration& registration() {
    static Registration r;
    return r;
}

void onReport(const vp::Logger& logger, const vp::Json& args) {
    std::string why;
    auto status = PagePayment::completedStatus(args, &why);
    if (!status) {
        logger.debug("page payment report ignored: {}", why);
        return;
    }
    auto& r = registration();
    const std::string id = vp::json::textField(*status, "payment_id").value_or("");
    if (std::find(r.paymentsSent.begin(), r.paymentsSent.end(), id) != r.paymentsSent.end()) {
        logger.debug("page payment {} reported again: ignored", id);
        return;
    }
    auto data = r.dataService.lock();
    // Without a service the id stays unrecorded, so a repeat of this report can still be sent
    // later.
    if (!data) return;
    r.paymentsSent.push_back(id);
    const std::uint64_t ticket = data->acceptMoneyPayment(*status);
    // Called through a copy, since the callback may start another payment and so replace the
    // stored function while it runs.
    if (auto accepting = r.onAccepting) accepting(ticket);
}
}  // namespace

PagePayment::PagePayment(vp::Injector& injector, vp::Logger logger)
    : page_(injector.hasMapping<vp::PageBridge>() ? injector.get<vp::PageBridge>() : vp::hostPage()),
      dataService_(injector.get<ServerDataService>()),
      logger_(std::move(logger)) {}

bool PagePayment::available() const { return page_ && page_->available(); }

void PagePayment::pay(const BuyCoinVO& pack, std::function<void(std::uint64_t)> onAccepting) {
    if (!available()) return;
    page_->call("fbPay", vp::Json::array({pack.id, pack.shopId.value_or("")}));
    auto& r = registration();
    r.dataService = dataService_;
    r.onAccepting = owner_.guard(std::move(onAccepting));
    // The handler holds only a logger copy, not this object, so it stays valid after the shop is
    // destroyed.
    r.connection = page_->addCallback(build::kWebPaymentCallback,
                                      [logger = logger_](const vp::Json& args) { onReport(logger, args); });
}

void PagePayment::alert(const std::string& text) {
    if (available()) page_->call("alert", vp::Json::array({text}));
}

std::optional<vp::Json> PagePayment::completedStatus(const vp::Json& args, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<vp::Json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const vp::Json* status = args.is_array() && !args.empty() ? &args[0] : nullptr;
    if (!status || !status->is_object()) return fail("no status object");
    const vp::Json* state = vp::json::find(*status, "status");
    if (!state || !state->is_string()) return fail("no status text");
    if (state->get<std::string>() != COMPLETED) return fail("not completed");
    const vp::Json* signedRequest = vp::json::find(*status, "signed_request");
    if (!signedRequest || !signedRequest->is_string() || signedRequest->get<std::string>().empty())
        return fail("no signed request");
    const vp::Json* paymentId = vp::json::find(*status, "payment_id");
    // Zero and positive integers pass, -1 and 2.5 do not; the unsigned test comes first so that
    // values above the signed 64-bit range are not put through the signed read.
    const bool idOk = paymentId && ((paymentId->is_string() && !paymentId->get<std::string>().empty()) ||
                                    paymentId->is_number_unsigned() ||
                                    (paymentId->is_number_integer() && paymentId->get<std::int64_t>() >= 0));
    if (!idOk) return fail("no payment id");
    if (!textOrNumber(vp::json::find(*status, "amount")) || !textOrNumber(vp::json::find(*status, "quantity")))
        return fail("amount or quantity of the wrong kind");
    const vp::Json* currency = vp::json::find(*status, "currency");
    if (!currency || !currency->is_string()) return fail("no currency");
    return *status;
}

}  // namespace velmar
