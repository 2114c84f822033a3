#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Dolphin bonus game's mediator: the pattern's, unchanged.
class DolphinBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
