#include "platform/ext/OfferWall.h"

#include <cstdlib>

namespace vp {

namespace {

int envNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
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
    return c;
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
    config_.points += config_.pointsPerVisit;  // the offers the player completed on the wall
    post(viewReport(OfferWallViewPhase::Closing));
    post(viewReport(OfferWallViewPhase::Closed));
}

void OfferWallStandIn::getPointBalance() {
    record("getPointBalance");
    if (!works()) return;
    OfferWallEvent e;
    e.kind = OfferWallEventKind::Balance;
    e.points = config_.points;
    e.currencyName = "coins";
    post(std::move(e));
}

void OfferWallStandIn::spendPoints(int points) {
    record("spendPoints:" + std::to_string(points));
    if (!works()) return;
    OfferWallEvent e;
    if (config_.spendFails || points > config_.points || points <= 0) {
        e.kind = OfferWallEventKind::SpendFailed;
        e.message = "points could not be spent";
    } else {
        config_.points -= points;
        e.kind = OfferWallEventKind::PointsSpent;
        e.points = config_.points;
    }
    post(std::move(e));
}

Connection OfferWallStandIn::subscribe(OfferWallHandler handler) {
    return events_->addEventListener(kWallEvent, [handler = std::move(handler)](Event& e) {
        handler(static_cast<WallEventCarrier&>(e).wall);
    });
}

void OfferWallStandIn::post(OfferWallEvent e) {
    posted_.callLater(0, [this, e = std::move(e)] { events_->dispatchEvent(WallEventCarrier(e)); });
}

}  // namespace vp
