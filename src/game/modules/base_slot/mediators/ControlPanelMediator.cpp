/*
 * Carries events between the control panel, the module bus and the slot's own bus, and feeds the
 * panel figures from the models. Panel events are cloned onto the buses; bus events become direct
 * calls on the panel, with the pending win read from the slot model at that moment. inject() must
 * run before onRegister(), whose handlers use the injected models. The special-offer check is the
 * one exchange with state of its own: it asks the server once, and later checks go straight back
 * to the panel.
 */
#include "modules/base_slot/mediators/ControlPanelMediator.h"

#include "events/ModelEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"

namespace velmar {

namespace {
// Points into the event itself, so the result is valid only while the event lives; don't keep it
// for a delayed task. Null when the event is not an AppEvent.
const EventData* payloadOf(const vp::Event& e) {
    const auto* app = dynamic_cast<const AppEvent*>(&e);
    return app ? &app->eventData : nullptr;
}
// Looks for the record under its own type first, then under AwardedActionResultVO with a downcast,
// so a payload stored as the base type is found too. Gives null when neither fits.
template <class VO>
std::shared_ptr<VO> recordOf(const vp::Event& e) {
    const EventData* data = payloadOf(e);
    if (!data) return nullptr;
    if (auto r = data->record<VO>()) return r;
    return std::dynamic_pointer_cast<VO>(data->record<AwardedActionResultVO>());
}
}  // namespace

void ControlPanelMediator::inject(vp::Injector& injector) {
    model = injector.get<ApplicationModel>();
    slotModel = injector.get<SlotModel>();
    dataService = injector.get<ServerDataService>();
    // The offer is optional, so it is requested only where a mapping exists; otherwise the pointer
    // stays null.
    if (injector.hasMapping<ShortCoinOffer>()) shortCoinOffer = injector.get<ShortCoinOffer>();
}

ControlPanel& ControlPanelMediator::panel() const { return view<ControlPanel>(); }

// Passes one panel event type on to the module bus unchanged. The clone keeps the type and payload
// of the event that came in.
void ControlPanelMediator::relay(const char* type) {
    listen(panel(), type, [this](vp::Event& e) { dispatchToModules(*e.clone()); });
}

// Leaves the panel's limit as it is while no user is loaded.
void ControlPanelMediator::readBetLimit() {
    if (model && model->currentUser) panel().updateBetLimit(model->currentUser->maxBetPerLine);
}

void ControlPanelMediator::onRegister() {
    for (const char* type : {SlotEvent::SPIN, SlotEvent::LINES_CHANGED, SlotEvent::SHOW_WIN_LINE,
                             SpinResultEvent::SHOW_WIN_LINES_COMPLETE, SlotEvent::SPIN_COMPLETED,
                             SlotEvent::BONUS_GAME_ANIMATION, SlotEvent::PAYTABLE_SHOW, SlotEvent::PAYTABLE_HIDE,
                             SlotEvent::DOUBLE_GAME_START, SpinResultEvent::REQUEST_MONEY_COLLECT})
        relay(type);
    // The step is set before the event goes out, so module listeners already find the bonus game
    // at step 1.
    listen(panel(), SlotEvent::BONUS_GAME_START, [this](vp::Event& e) {
        slotModel->bonusCurrentStep = 1;
        dispatchToModules(*e.clone());
    });
    // Unlike the relayed types, this one goes out through dispatch() and not to the module bus.
    listen(panel(), SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event& e) { dispatch(*e.clone()); });
    listen(panel(), SlotEvent::EXCHANGE_DATA_REQUEST, [this](vp::Event&) {
        LobbyPopups::showCoinShop();
        if (dataService) dataService->getMoneyRate();
    });
    listen(panel(), SlotEvent::NEED_SPECIAL_OFFER_CHECK, [this](vp::Event&) { specialOfferCheck(); });

    // With 50 pending after a win of 20, the panel starts at 30 and the winning lines count it up
    // to 50.
    listen(moduleBus(), SpinResultEvent::SHOW_WIN_LINES, [this](vp::Event& e) {
        auto result = recordOf<SpinResultVO>(e);
        // The sequencer has already added the result's win to the pending one.
        panel().showWinLines(result, result ? slotModel->currentWin - result->winning : 0);
    });
    listen(moduleBus(), SpinResultEvent::SHOW_BONUS_GAME,
           [this](vp::Event& e) { panel().showBonus(recordOf<SpinResultVO>(e)); });
    listen(moduleBus(), SpinResultEvent::ALLOW_USER_INPUT,
           [this](vp::Event&) { panel().allowUserInput(slotModel->currentWin); });
    // The counter takes the new sum at once, but the text follows after 1.5 seconds. The task
    // reads the counter when it runs, so it shows whatever the sum is by then.
    listen(moduleBus(), SpinResultEvent::SHOW_DOUBLE_GAME_RESULT, [this](vp::Event& e) {
        auto result = recordOf<DoubleGameResultVO>(e);
        if (!result) return;
        panel().setWinMoneyCounter(result->result);
        tasks().callLater(kDoubleResultShowDelay, [this] { panel().updateWinning(panel().winMoneyCounter()); });
    });
    listen(moduleBus(), SpinResultEvent::SHOW_DOUBLE_GAME_RESULT_COMPLETE,
           [this](vp::Event&) { panel().updateWinning(slotModel->currentWin); });
    // A notice without a JSON payload leaves the shown balance alone.
    listen(moduleBus(), SlotEvent::SLOT_BALANCE_UPDATED, [this](vp::Event& e) {
        const EventData* data = payloadOf(e);
        const vp::Json* credits = data ? data->json() : nullptr;
        if (credits) panel().setUserCredits(vp::json::toUint(credits));
    });
    // The shop that made the purchase credits its coins; the panel only mirrors
    // the balance again, once the shop has done so within the same notice.
    listen(moduleBus(), SlotEvent::ACCEPT_PAYMENT_FINISH, [this](vp::Event&) {
        tasks().callLater(0, [this] {
            if (model && model->currentUser) panel().setUserCredits(model->currentUser->credits);
        });
    });
    // makeSpin() makes its own checks, so a swipe during a running spin does nothing.
    listen(moduleBus(), SlotEvent::SPIN_SWAP, [this](vp::Event&) { panel().makeSpin(); });
    listen(moduleBus(), SlotEvent::NEW_STAR_ACHIEVED, [this](vp::Event&) {
        if (model && model->currentSlot) panel().setMaxLinesCount(model->currentSlot->maxLinesCount);
    });
    listen(moduleBus(), SlotEvent::NEW_LEVEL_ACHIEVED, [this](vp::Event&) { panel().setBetToMax(); });

    // Collecting is possible only between these two events of a double-up round: the dealer's card
    // opens it and the hand's result closes it.
    listen(bus(), SlotEvent::DEALER_CARD_READY, [this](vp::Event&) { panel().setCollectEnabled(); });
    listen(bus(), SlotEvent::HAND_RESULT, [this](vp::Event&) { panel().setCollectDisabled(); });
    // The model's current win decides what the panel returns to: the double-up offer while
    // something is pending, the plain buttons otherwise.
    listen(bus(), SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event&) {
        panel().doubleUpClosed(slotModel->currentWin);
        readBetLimit();
    });
    if (model) listen(model->eventDispatcher(), ModelEvent::MODEL_UPDATED, [this](vp::Event&) { readBetLimit(); });

    const auto& user = model->currentUser;
    panel().initInstance(user ? user->credits : 0, model->slotAssetsGroup(), model->soundAssetsGroup,
                         user ? user->defaultBetPerLine : 1, model->maxLinesCount());
    readBetLimit();
}

// Answers the panel when the stake exceeds the balance. The first call shows the coin offer and
// asks the server; the panel spins with a reduced stake only if no offer comes back. Later calls
// skip the offer and let it spin at once.
void ControlPanelMediator::specialOfferCheck() {
    if (specialOfferChecked_) {
        panel().specialOfferChecked(false);
        return;
    }
    specialOfferChecked_ = true;
    // The listener is in place before the request below, so the answer can't slip past it.
    offerAnswer_ = listen(moduleBus(), SlotEvent::SPECIAL_OFFER_DATA_RESULT, [this](vp::Event& e) {
        // One answer settles the check; a later one must not start another spin.
        offerAnswer_.disconnect();
        const EventData* data = payloadOf(e);
        const vp::Json* answer = data ? data->json() : nullptr;
        const vp::Json* offers = answer ? vp::json::find(*answer, "result") : nullptr;
        // No payload, no "result" and an empty list all mean no offer. With an offer present the
        // panel gets no call, so no spin starts until the player asks again.
        const bool none = !offers || (offers->is_array() && offers->empty());
        if (none) panel().specialOfferChecked(false);
    });
    auto offer = LobbyPopups::makeShortCoinOffer(shortCoinOffer.get());
    LobbyPopups::show(offer);
    if (dataService) LobbyPopups::awaitOffers(offer, dataService->getSpecialOffer(ShortBuyCoinsPopup::SPECIAL_EVENT_NO_OUT_OF_MONEY));
}

void ControlPanelMediator::onRemove() { panel().destroy(); }

}  // namespace velmar
