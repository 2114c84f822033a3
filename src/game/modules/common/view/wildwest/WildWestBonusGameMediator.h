#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The WildWest bonus game's mediator: the pattern's, unchanged.
class WildWestBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
