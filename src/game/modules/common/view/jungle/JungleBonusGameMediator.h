#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Jungle bonus game's mediator: the pattern's, unchanged.
class JungleBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
