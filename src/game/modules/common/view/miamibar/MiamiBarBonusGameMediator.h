#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The MiamiBar bonus game's mediator: the pattern's, unchanged.
class MiamiBarBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
