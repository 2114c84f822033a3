#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Egypt bonus game's mediator: the pattern's, unchanged.
class EgyptBonusGameMediator : public ThemedBonusGameMediator {};

}  // namespace velmar
