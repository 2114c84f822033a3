/*
 * Drives the slot screen from events. Registration subscribes to the module bus, the slot's own
 * bus and the application model's dispatcher, then initialises the screen and pushes the first
 * rating and experience values into it. After that each handler passes one event on to the root
 * view, and the bonus handlers also send events of their own. Removal drops the subscriptions
 * before it destroys the view.
 */
#include "modules/slotgames/SlotGameMediator.h"

#include "events/ModelEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Injector.h"

namespace velmar {

// Must run before onRegister, which dereferences the application model.
void SlotGameMediator::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    slotModel_ = in.get<SlotModel>();
}

SlotGame& SlotGameMediator::slotGame() const { return view<SlotGame>(); }

void SlotGameMediator::onRegister() {
    auto& modules = moduleBus();
    listen(modules, vp::DisplayEvents::RESIZE, [this](vp::Event&) {
        // The view has no stage while it is off the display list; such a resize is skipped.
        if (auto* stage = slotGame().stage()) slotGame().resize(stage->stageWidth(), stage->stageHeight());
    });
    listen(modules, SlotEvent::SPIN, [this](vp::Event&) { slotGame().startSpin(); });
    listen(modules, SlotEvent::DOUBLE_GAME_START, [this](vp::Event&) { slotGame().startDoubleGame(); });
    listen(modules, SlotEvent::BONUS_GAME_START, [this](vp::Event& e) {
        // The cast relies on this event name being sent only as a SlotEvent. Without a spin result
        // in it, the bonus game starts with a count of 0.
        auto result = static_cast<SlotEvent&>(e).eventData.record<SpinResultVO>();
        slotGame().startBonusGame(result ? result->bonusSymbolCount : 0);
        // No game to play: the bonus step ends, with nothing won, once the start
        // has run to its end everywhere (the control panel books it after sending it).
        if (!slotGame().hasBonusGame())
            tasks().callLater(0, [this] { dispatchToModules(SlotEvent(SlotEvent::BONUS_GAME_COLLECT)); });
    });
    // A played game and the empty case above both end here, so the completion event follows either
    // way, after the overlay has ended.
    listen(modules, SlotEvent::BONUS_GAME_COLLECT, [this](vp::Event&) {
        slotGame().endBonusGame();
        dispatchToModules(SpinResultEvent(SpinResultEvent::SHOW_BONUS_GAME_COMPLETE));
    });
    listen(modules, SlotEvent::SLOT_EXP_UPDATED, [this](vp::Event&) { updateExp(); });
    listen(modules, SlotEvent::NEW_STAR_ACHIEVED, [this](vp::Event&) { slotGame().redrawLines(); });
    listen(modules, SlotEvent::PAYTABLE_SHOW, [this](vp::Event&) { slotGame().showPaytable(model_->maxLinesCount()); });
    listen(modules, SlotEvent::PAYTABLE_HIDE, [this](vp::Event&) { slotGame().hidePaytable(); });
    // The collect of the double-up comes on the slot's own bus, although its start comes on the
    // module bus.
    listen(bus(), SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event&) { slotGame().endDoubleGame(); });
    auto& appBus = model_->eventDispatcher();
    for (const char* t : {ModelEvent::MODEL_UPDATED, ModelEvent::MODEL_RATING_CHANGED, ModelEvent::MODEL_CREDITS_CHANGED})
        listen(appBus, t, [this](vp::Event&) { updateRating(); });

    slotGame().initInstance(model_->bgAssetsGroup, model_->slotAssetsGroup());
    // The events report later changes only, so the current values are drawn once by hand.
    updateRating();
    updateExp();
    model_->_isActiveSessionRequestSent = false;  // each visit starts with "setActiveSession"
}

void SlotGameMediator::updateRating() { slotGame().updateRating(model_->currentUser->rating); }

// With no current slot the experience display stays as it was; updateRating, by contrast, needs a
// current user.
void SlotGameMediator::updateExp() {
    if (const auto& slot = model_->currentSlot) slotGame().updateExp(slot->rating, slot->stars);
}

void SlotGameMediator::onRemove() {
    // Listeners go first, so no event can reach the view once it is being destroyed.
    listeners().clear();
    slotGame().destroy();
}

}  // namespace velmar
