#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The NewYear bonus game's mediator: the pattern's, unchanged.
class NewYearBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
