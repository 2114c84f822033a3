/*
 * Ties the page's life to its mediator: registration initialises it, removal destroys it.
 */
#include "view/mediators/SlotFruitVelMarMediator.h"

#include "view/components/pages/SlotFruitVelMar.h"

namespace velmar {

void SlotFruitVelMarMediator::onRegister() { view<SlotFruitVelMar>().initInstance(); }
void SlotFruitVelMarMediator::onRemove() { view<SlotFruitVelMar>().destroy(); }

}  // namespace velmar
