/*
 * Links one bonus view to the rest of the slot. A pick goes from the view into the slot model and
 * on as an event; the answer comes back as BONUS_DEALT and reaches the view as plain numbers. An
 * answer without a prize, or one that arrives with the model's step at 6, also starts the timer
 * that ends the game. That end runs once: it tells the other modules, resets the view and takes it
 * off its parent, which removes the mediator too.
 */
#include "modules/common/view/ThemedBonusGameMediator.h"

#include <vector>

#include "model/ApplicationModel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/view/ThemedBonusGame.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/io/Json.h"
#include "platform/mvc/Injector.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static const vp::Logger l("ThemedBonusGameMediator");
    return l;
}

constexpr std::uint32_t kStepAfterFifthPrize = 6;

}  // namespace

ThemedBonusGameMediator::ThemedBonusGameMediator() = default;

ThemedBonusGameMediator::~ThemedBonusGameMediator() = default;

void ThemedBonusGameMediator::inject(vp::Injector& injector) {
    slotModel = injector.get<SlotModel>();
    appModel = injector.get<ApplicationModel>();
}

ThemedBonusGame& ThemedBonusGameMediator::bonusView() const { return view<ThemedBonusGame>(); }

void ThemedBonusGameMediator::onRegister() {
    listen(bonusView(), SlotEvent::BONUS_CARD_SELECT, this, &ThemedBonusGameMediator::handResultClickHandler);
    listen(bus(), SlotEvent::BONUS_DEALT, this, &ThemedBonusGameMediator::bonusDealtHandler);
    if (!bonusView().initInstance(appModel->slotAssetsGroup())) {
        // Without its art the game cannot be played: end it at once so that the
        // slot's result sequence goes on.
        logger().error("the bonus game's art is incomplete; the game ends at once");
        // Put off because the collect removes the view, and with it this mediator, which must not
        // happen while onRegister is still running.
        tasks().callLater(0, [this] { bonusCollectHandler(); });
    }
}

void ThemedBonusGameMediator::onRemove() { bonusView().destroy(); }

void ThemedBonusGameMediator::handResultClickHandler(vp::Event& event) {
    auto& pick = static_cast<SlotEvent&>(event);
    const vp::Json* index = pick.eventData.json();
    // Stored before the event goes out, so its receivers find the pick in the model; a pick
    // without a number counts as item 0.
    slotModel->bonusItemSelectedNumber = index ? vp::json::toUint(index) : 0;
    dispatch(SlotEvent(SlotEvent::BONUS_CARD_SELECT, pick.eventData));
}

void ThemedBonusGameMediator::bonusDealtHandler(vp::Event& event) {
    const vp::Json* answer = static_cast<SlotEvent&>(event).eventData.json();
    if (!answer || !answer->is_object()) {
        logger().warn("a bonus answer without its fields: {}", static_cast<SlotEvent&>(event).eventData.toString());
        return;
    }
    const double result = vp::json::realField(*answer, "result");
    // False for zero, negative and NaN results alike, so each of these ends the game and is shown
    // as 0.
    const bool prize = result > 0;
    if (!prize || slotModel->bonusCurrentStep == kStepAfterFifthPrize) {
        tasks().callLater(collectDelay(prize), [this] { bonusCollectHandler(); });
    }
    std::vector<double> prizes;
    if (const vp::Json* list = vp::json::find(*answer, "stepArray"); list && list->is_array()) {
        for (const auto& entry : *list) prizes.push_back(vp::json::toReal(&entry));
    }
    bonusView().showResult(prize ? result : 0, prizes, vp::json::uintField(*answer, "itemIndex"));
}

void ThemedBonusGameMediator::bonusCollectHandler() {
    // More than one timer can lead here; the first call does the work and later ones return.
    if (collecting_) return;
    collecting_ = true;
    auto keep = viewPtr();  // the collect's listeners run before the view goes
    if (!keep) return;
    auto& game = bonusView();
    if (slotModel->spinType && *slotModel->spinType == "basic") game.bonusEnded();
    dispatchToModules(SlotEvent(SlotEvent::BONUS_GAME_COLLECT));
    game.resetAssets();
    // Removing the view removes this mediator: nothing of it may run afterwards.
    if (auto* parent = keep->parent()) parent->removeChild(keep.get());
}

}  // namespace velmar
