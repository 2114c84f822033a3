#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Fruit bonus game's mediator: the pattern's; its collect's reset finds
// nothing to reset.
class FruitBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
