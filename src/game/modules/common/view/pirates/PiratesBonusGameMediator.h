#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Pirates bonus game's mediator: the pattern's, unchanged.
class PiratesBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
