#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/OfferWallLedger.h"

namespace vp {

enum class OfferWallEventKind {
    View,            // a view report: `phase` and `viewType` (0 the offer wall)
    Balance,         // the point balance: `points` and `currencyName`
    BalanceFailed,
    PointsSpent,     // `points` spent
    SpendFailed,
    PointsAwarded,
    AwardFailed,
    Other,           // adverts, videos, daily rewards, a wall that failed to show
};

enum class OfferWallViewPhase { Opening, Opened, Closing, Closed };

struct OfferWallEvent {
    OfferWallEventKind kind = OfferWallEventKind::Other;
    OfferWallViewPhase phase = OfferWallViewPhase::Opening;
    int viewType = 0;
    int points = 0;
    std::string currencyName;
    std::string message;
};

using OfferWallHandler = std::function<void(const OfferWallEvent&)>;

// The device's offer-wall extension: the outside service keeps the player's points;
// answers arrive later as events on the UI thread, never inside the call.
class OfferWall {
public:
    virtual ~OfferWall() = default;
    virtual void connect(const std::string& applicationId, const std::string& secretKey) = 0;
    virtual void setLoggingEnabled(bool on) = 0;
    virtual void setDisplayAdSize(int width, int height) = 0;
    virtual void setExpandingTransition() = 0;
    virtual void showOffers(const std::string& currencyId, bool currencySelector) = 0;
    virtual void getPointBalance() = 0;
    virtual void spendPoints(int points) = 0;
    virtual void requestDisplayAd() = 0;
    [[nodiscard]] virtual Connection subscribe(OfferWallHandler handler) = 0;
};

// The stand-in of the desktop and the tests. It keeps a point balance (earned on
// the wall, configured or added by a test), shows the wall as an opening and a
// closing report, and can be told to fail spending. It works only where the
// device's manufacturer names "Android" or "iOS", as the real extension does.
// With a ledger file the balance is kept there, where the stand-in game server
// learns what was earned (OfferWallLedger); without one it lives in this object.
class OfferWallStandIn final : public OfferWall {
public:
    struct Config {
        std::string manufacturer = "Android";
        int points = 0;            // earned at the wall before the run (with a ledger: at its start)
        int pointsPerVisit = 0;    // earned by each visit of the wall
        bool spendFails = false;
        std::filesystem::path ledgerFile;  // empty: no ledger
    };
    // VELMAR_OFFER_WALL_POINTS (points earned before the run),
    // VELMAR_OFFER_WALL_VISIT_POINTS (points each visit earns) and
    // VELMAR_OFFER_WALL_LEDGER (the ledger file shared with the game server).
    static Config configFromEnvironment(const std::string& manufacturer);

    explicit OfferWallStandIn(Config c);

    void connect(const std::string& applicationId, const std::string& secretKey) override;
    void setLoggingEnabled(bool on) override;
    void setDisplayAdSize(int width, int height) override;
    void setExpandingTransition() override { record("setExpandingTransition"); }
    void showOffers(const std::string& currencyId, bool currencySelector) override;
    void getPointBalance() override;
    void spendPoints(int points) override;
    void requestDisplayAd() override { record("requestDisplayAd"); }
    [[nodiscard]] Connection subscribe(OfferWallHandler handler) override;

    Config& config() { return config_; }
    // The balance at the wall (-1 when the ledger cannot be read).
    int points() const;
    void earn(int points);
    const std::vector<std::string>& calls() const { return calls_; }

private:
    bool works() const;
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void post(OfferWallEvent e);

    Config config_;
    std::optional<OfferWallLedger> ledger_;
    std::vector<std::string> calls_;
    std::shared_ptr<EventDispatcher> events_ = std::make_shared<EventDispatcher>();
    TaskScope posted_;  // last: pending events go first
};

}  // namespace vp
