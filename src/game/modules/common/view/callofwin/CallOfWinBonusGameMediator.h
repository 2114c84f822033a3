#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The CallOfWin bonus game's mediator: the pattern's; its view takes no prize row.
class CallOfWinBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
