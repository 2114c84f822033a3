/*
 * Writes the server event's log text, with its method quoted and its payload described.
 */
#include "events/ServerEvent.h"

namespace velmar {

std::string ServerEvent::toString() const {
    return formatEvent(*this, kClassName, "serverMethod=\"" + serverMethod + "\" serverData=" + serverData.toString());
}

}  // namespace velmar
