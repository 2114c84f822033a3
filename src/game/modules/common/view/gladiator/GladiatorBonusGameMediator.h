#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Gladiator bonus game's mediator: the pattern's, unchanged.
class GladiatorBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
