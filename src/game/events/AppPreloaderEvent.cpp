/*
 * Writes the preloader event's log text through the shared formatter, with an empty payload part.
 */
#include "events/AppPreloaderEvent.h"

#include "events/AppEvent.h"

namespace velmar {

std::string AppPreloaderEvent::toString() const { return formatEvent(*this, kClassName, ""); }

}  // namespace velmar
