#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/OwnerToken.h"
#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;
class IAdvertService;
class PopupQueryService;
class TopPanel;
struct ShortCoinOffer;

// Feeds the top panel from the model, mirrors every credit change to the open
// slot as "SlotEvent.SLOT_BALANCE_UPDATED", keeps the back button on only while
// leaving the slot is allowed, runs what follows a back-button close, and on every
// model update queues the server's scratch cards and notices and asks for the
// achievements the server reports. Its start-up sequence opens the short coin offer
// where the build's offer asks for it (the web build).
class TopPanelMediator : public vp::Mediator {
public:
    static constexpr std::int64_t LAUNCH_INTERVAL_HOURS = 3;
    static constexpr double STARTUP_OFFER_DELAY = 0.1;  // seconds from its request to its popup

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

    int gameClosedHandler_noSpecial_lastPopup = 0;
    std::optional<std::int64_t> popupDate;  // ms since the epoch
    int launchPopupSequenceStep = 0;

private:
    TopPanel& panel() const;
    void sendBalance();
    void updateAll();
    void onGameClosedByPanel(vp::Event& e);
    void onSpecialOfferAfterClose(vp::Event& e);
    void onModelUpdated(vp::Event& e);
    void queueScratchCard();
    void showPopupsToUser();
    void processLaunchPopupSequence();
    void showStartupOffer();

    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<IAdvertService> advertService;
    std::shared_ptr<PopupQueryService> popupQuery;
    std::shared_ptr<ShortCoinOffer> shortCoinOffer;
    // Picture notices whose pictures are still loading; each joins the queue when shown.
    std::vector<std::shared_ptr<vp::DisplayObject>> loadingNotices_;
    vp::ScopedConnection offerOnce_;
    // The start-up offer: its answer when it comes before the popup shows, and its close.
    vp::ScopedConnection startupAnswer_;
    std::shared_ptr<vp::Event> earlyStartupAnswer_;
    vp::Connection startupClose_;
    vp::OwnerToken owner_;  // last: popups that outlive the mediator find it gone
};

}  // namespace velmar
