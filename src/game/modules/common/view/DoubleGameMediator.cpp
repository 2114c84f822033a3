/*
 * Links the double-up view to the slot model, the slot's own bus and the bus shared by the
 * modules. Dealer card and pick travel from the view through the model to the slot's bus, while
 * results and the order to go on come in from the module bus. A collect from the view is sent to
 * the slot's bus and comes back to this mediator, which then removes the view. Injection has to
 * come before registration, because the stake and the art are read there.
 */
#include "modules/common/view/DoubleGameMediator.h"

#include "model/ApplicationModel.h"
#include "modules/common/cards/Card.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/view/DoubleGame.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/io/Json.h"
#include "platform/mvc/Injector.h"

namespace velmar {

DoubleGameMediator::DoubleGameMediator() = default;

DoubleGameMediator::~DoubleGameMediator() = default;

void DoubleGameMediator::inject(vp::Injector& injector) {
    slotModel = injector.get<SlotModel>();
    appModel = injector.get<ApplicationModel>();
}

DoubleGame& DoubleGameMediator::game() const { return view<DoubleGame>(); }

void DoubleGameMediator::onRegister() {
    listen(game(), SlotEvent::HAND_RESULT, this, &DoubleGameMediator::handResultClickHandler);
    listen(game(), SlotEvent::DEALER_CARD_READY, this, &DoubleGameMediator::dealerCardReadyHandler);
    // Only passes the collect on. The view is removed by the listener on the slot's bus below, so
    // a collect sent by other code closes it in the same way.
    listen(game(), SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event&) { dispatch(SlotEvent(SlotEvent::DOUBLE_GAME_COLLECT)); });
    listen(game(), SpinResultEvent::SHOW_DOUBLE_GAME_RESULT_COMPLETE,
           [this](vp::Event&) { dispatchToModules(SpinResultEvent(SpinResultEvent::SHOW_DOUBLE_GAME_RESULT_COMPLETE)); });
    listen(moduleBus(), SpinResultEvent::SHOW_DOUBLE_GAME_RESULT, [this](vp::Event& e) {
        game().setReslt(static_cast<SpinResultEvent&>(e).eventData.record<DoubleGameResultVO>());
    });
    listen(moduleBus(), SpinResultEvent::DEAL_DOUBLE_GAME, [this](vp::Event&) { game().dealDoubleGameNextRound(); });
    listen(bus(), SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event&) { collectHandler(); });
    // Comes after the listeners are in place, since a successful start sets the view's timers
    // going.
    if (!game().initInstance(slotModel->currentWin, appModel->slotAssetsGroup())) {
        // Without its art the double-up cannot be played: the win stays pending
        // and the slot screen comes back at once.
        vp::Logger("DoubleGameMediator").error("the double-up's art is missing; it closes at once");
        // Put off to a later task, so the view is not removed while its mediator is still
        // registering.
        tasks().callLater(0, [this] { dispatch(SlotEvent(SlotEvent::DOUBLE_GAME_COLLECT)); });
    }
}

// Stops the view's timers, whose callbacks hold a bare pointer to it.
void DoubleGameMediator::onRemove() { game().destroy(); }

void DoubleGameMediator::handResultClickHandler(vp::Event& event) {
    auto& pick = static_cast<SlotEvent&>(event);
    // The model gets the zero-based position before the event is passed on, so listeners on the
    // bus can already read it. Without a JSON payload the model stays as it was and the event is
    // still sent.
    if (const vp::Json* data = pick.eventData.json()) slotModel->doubleCardSelectedNumber = vp::json::uintField(*data, "index");
    dispatch(SlotEvent(SlotEvent::HAND_RESULT, pick.eventData));
}

void DoubleGameMediator::dealerCardReadyHandler(vp::Event& event) {
    auto& ready = static_cast<SlotEvent&>(event);
    // Stores a copy, so the model's card is independent of the one in the event.
    if (auto card = ready.eventData.record<Card>()) slotModel->doubleGameDealerCard = std::make_shared<CardVO>(std::make_shared<Card>(*card));
    dispatch(SlotEvent(SlotEvent::DEALER_CARD_READY, ready.eventData));
}

void DoubleGameMediator::collectHandler() {
    // Holds the view alive until removeChild has returned. A view already off the stage has no
    // parent and is left alone.
    auto keep = viewPtr();
    // Removing the view removes this mediator: nothing of it may run afterwards.
    if (keep && keep->parent()) keep->parent()->removeChild(keep.get());
}

}  // namespace velmar
