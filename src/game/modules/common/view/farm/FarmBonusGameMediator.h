#pragma once

#include "modules/common/view/ThemedBonusGameMediator.h"

namespace velmar {

// The Farm bonus game's mediator: the pattern's, but the fifth prize is
// collected 6 s after its answer.
class FarmBonusGameMediator : public ThemedBonusGameMediator {
protected:
    double collectDelay(bool fifthPrize) const override { return fifthPrize ? 6 : 5; }
};

}  // namespace velmar
