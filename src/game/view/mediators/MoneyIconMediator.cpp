/*
 * Initialises the coin view on registration and keeps no state.
 */
#include "view/mediators/MoneyIconMediator.h"

#include "view/slots/elements/MoneyIcon.h"

namespace velmar {

void MoneyIconMediator::onRegister() { view<MoneyIcon>().initInstance(); }

}  // namespace velmar
