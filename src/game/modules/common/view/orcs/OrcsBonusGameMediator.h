#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Orcs bonus game's mediator: the pattern's, unchanged.
class OrcsBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
