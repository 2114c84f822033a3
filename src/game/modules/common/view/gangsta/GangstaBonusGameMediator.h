#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Gangsta bonus game's mediator: the pattern's, unchanged.
class GangstaBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
