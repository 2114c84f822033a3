/*
 * Writes the page event's log text, with "null" for a missing page.
 */
#include "events/PageEvent.h"

#include "model/vo/PageVO.h"

namespace velmar {

std::string PageEvent::toString() const {
    return formatEvent(*this, kClassName, "pageVO=" + (pageVO ? pageVO->toString() : std::string("null")));
}

}  // namespace velmar
