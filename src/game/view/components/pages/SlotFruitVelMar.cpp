/*
 * Logs the start, then lets the base signal readiness at once.
 */
#include "view/components/pages/SlotFruitVelMar.h"

namespace velmar {

void SlotFruitVelMar::initInstance() {
    logger_.info("===== SLOT STARTED =====");
    ScreenBase::initInstance();
}

}  // namespace velmar
