#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Aztec bonus game's mediator: the pattern's, unchanged.
class AztecBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
