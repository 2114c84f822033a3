#include "modules/slotgames/SlotGameMediator.h"

#include "modules/slotgames/SlotGame.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void SlotGameMediator::inject(vp::Injector&) {}

SlotGame& SlotGameMediator::slotGame() const { return view<SlotGame>(); }

void SlotGameMediator::onRegister() {}

void SlotGameMediator::onRemove() { slotGame().destroy(); }

}  // namespace velmar
