#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Vampires bonus game's mediator: the pattern's, unchanged.
class VampiresBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
