/*
 * Renders an event as text for messages; a derived class can pass its own name to the shared
 * formatter.
 */
#include "platform/core/Event.h"

namespace vp {

std::string Event::formatToString(const std::string& className) const {
    return "[" + className + " type=\"" + type_ + "\" bubbles=" + (bubbles_ ? "true" : "false") +
           " cancelable=" + (cancelable_ ? "true" : "false") + "]";
}

std::string Event::toString() const { return formatToString("Event"); }

}  // namespace vp
