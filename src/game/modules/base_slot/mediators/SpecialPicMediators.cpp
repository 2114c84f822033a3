/*
 * Ties a symbol's animation to a pair of module-bus events, chosen by each subclass.
 */
#include "modules/base_slot/mediators/SpecialPicMediators.h"

#include "modules/base_slot/view/pics/SpecialPic.h"
#include "modules/common/events/SlotEvent.h"

namespace velmar {

// Call it once per registration, since each call adds two more listeners. Neither handler reads a
// payload; the event's type alone starts or stops the picture.
void SpecialPicMediator::animateBetween(const char* startType, const char* stopType) {
    listen(moduleBus(), startType, [this](vp::Event&) { view<SpecialPic>().startAnimation(); });
    listen(moduleBus(), stopType, [this](vp::Event&) { view<SpecialPic>().stopAnimation(); });
}

void ScatterPicMediator::onRegister() { animateBetween(SlotEvent::SCATTER_ANIMATION, SlotEvent::SCATTER_ANIMATION_ENDED); }

void BonusPicMediator::onRegister() { animateBetween(SlotEvent::BONUS_GAME_ANIMATION, SlotEvent::BONUS_GAME_COLLECT); }

}  // namespace velmar
