/*
 * Plays an offer wall whose balance lives in one of two places: the ledger when a file is
 * configured, otherwise config_.points. Calls that owe an answer do their work at once and then
 * queue an event; post and subscribe share one private dispatcher, on which WallEventCarrier
 * carries the answer. Where the manufacturer check fails, the show, balance and spend calls are
 * recorded but get no answer.
 */
#include "platform/ext/OfferWall.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace vp {

namespace {

const Logger& logger() {
    static Logger l("OfferWall");
    return l;
}

int envNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    // The whole text must be a number from 1 to 999999999: "250" gives 250, while "250x", "-5" and
    // an overlong number give 0, the same as an unset variable.
    return end && *end == '\0' && n > 0 && n < 1000000000 ? static_cast<int>(n) : 0;
}

constexpr const char* kWallEvent = "offerWall";
struct WallEventCarrier : Event {
    explicit WallEventCarrier(OfferWallEvent w) : Event(kWallEvent), wall(std::move(w)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<WallEventCarrier>(*this); }
    OfferWallEvent wall;
};

OfferWallEvent viewReport(OfferWallViewPhase phase) {
    OfferWallEvent e;
    e.kind = OfferWallEventKind::View;
    e.phase = phase;
    e.viewType = 0;
    return e;
}

}  // namespace

OfferWallStandIn::Config OfferWallStandIn::configFromEnvironment(const std::string& manufacturer) {
    Config c;
    c.manufacturer = manufacturer;
    c.points = envNumber("VELMAR_OFFER_WALL_POINTS");
    c.pointsPerVisit = envNumber("VELMAR_OFFER_WALL_VISIT_POINTS");
    if (const char* v = std::getenv("VELMAR_OFFER_WALL_LEDGER"); v && *v) c.ledgerFile = v;
    return c;
}

OfferWallStandIn::OfferWallStandIn(Config c) : config_(std::move(c)) {
    if (config_.ledgerFile.empty()) return;
    ledger_.emplace(config_.ledgerFile);
    // Runs after the ledger is in place, so the points become a new earned record there. Each
    // construction over the same file adds them again.
    if (config_.points > 0) earn(config_.points);
}

int OfferWallStandIn::points() const {
    if (!ledger_) return config_.points;
    std::string error;
    const auto totals = ledger_->totals(&error);
    if (!totals) logger().error("offer-wall ledger: {}", error);
    // The ledger counts in 64 bits, so the balance is capped before it is narrowed to int.
    // getPointBalance turns the -1 of a failed read into BalanceFailed.
    return totals ? static_cast<int>(std::min<std::int64_t>(totals->balance(), OfferWallLedger::kMaxPoints)) : -1;
}

void OfferWallStandIn::earn(int points) {
    if (!ledger_) {
        config_.points += points;
        return;
    }
    std::string error;
    if (!ledger_->earn(points, &error)) logger().error("offer-wall ledger: the {} points earned are lost: {}", points, error);
}

bool OfferWallStandIn::works() const {
    return config_.manufacturer.find("Android") != std::string::npos || config_.manufacturer.find("iOS") != std::string::npos;
}

void OfferWallStandIn::connect(const std::string& applicationId, const std::string&) {
    record("connect:" + applicationId);  // the secret key is not recorded
}

void OfferWallStandIn::setLoggingEnabled(bool on) { record(on ? "logging:on" : "logging:off"); }

void OfferWallStandIn::setDisplayAdSize(int width, int height) {
    record("displayAdSize:" + std::to_string(width) + "x" + std::to_string(height));
}

void OfferWallStandIn::showOffers(const std::string& currencyId, bool currencySelector) {
    record("showOffers:" + currencyId + (currencySelector ? ":selector" : ""));
    if (!works()) return;
    post(viewReport(OfferWallViewPhase::Opening));
    post(viewReport(OfferWallViewPhase::Opened));
    // Earned during the call, while the reports are heard later: from 100 points with 25 a visit,
    // a balance asked for on any of the four reports already includes the 25.
    if (config_.pointsPerVisit > 0) earn(config_.pointsPerVisit);  // the offers the player completed on the wall
    post(viewReport(OfferWallViewPhase::Closing));
    post(viewReport(OfferWallViewPhase::Closed));
}

void OfferWallStandIn::getPointBalance() {
    record("getPointBalance");
    if (!works()) return;
    OfferWallEvent e;
    e.points = points();
    e.kind = e.points < 0 ? OfferWallEventKind::BalanceFailed : OfferWallEventKind::Balance;
    if (e.points < 0) e.message = "the balance could not be read";
    e.currencyName = "coins";
    post(std::move(e));
}

void OfferWallStandIn::spendPoints(int points) {
    record("spendPoints:" + std::to_string(points));
    if (!works()) return;
    OfferWallEvent e;
    std::string error = "points could not be spent";
    // A configured failure or a non-positive amount is refused before either balance is touched
    // and keeps the default message; a ledger refusal replaces it. The ledger checks and deducts
    // in one step, whereas the local balance is compared here and reduced below. On success the
    // event holds what is left: spending 30 of 100 reports 70.
    bool spent = !config_.spendFails && points > 0;
    if (spent && ledger_) spent = ledger_->spend(points, &error);
    else if (spent) spent = points <= config_.points;
    if (spent && !ledger_) config_.points -= points;
    e.kind = spent ? OfferWallEventKind::PointsSpent : OfferWallEventKind::SpendFailed;
    if (spent) e.points = this->points();
    else e.message = error;
    post(std::move(e));
}

Connection OfferWallStandIn::subscribe(OfferWallHandler handler) {
    return events_->addEventListener(kWallEvent, [handler = std::move(handler)](Event& e) {
        // The cast holds because post is the one place that dispatches on events_, and it sends
        // nothing but this carrier.
        handler(static_cast<WallEventCarrier&>(e).wall);
    });
}

void OfferWallStandIn::post(OfferWallEvent e) {
    posted_.callLater(0, [this, e = std::move(e)] { events_->dispatchEvent(WallEventCarrier(e)); });
}

}  // namespace vp
