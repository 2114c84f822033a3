/*
 * Renders a scroll bar report as one line of text; the phase is worked out from the targets, "3"
 * when the current target is set and differs from the target, otherwise "2".
 */
#include "framework/ui/scrollers/ScrollBarEvent.h"

#include "platform/io/Json.h"

namespace velmar {

std::string ScrollBarEvent::toString() const {
    return "[ScrollBarEvent type=\"" + type() + "\" value=" + vp::json::numberToText(value) +
           " bubbles=" + (bubbles() ? "true" : "false") + " cancelable=" + (cancelable() ? "true" : "false") +
           " eventPhase=" + (currentTarget() && currentTarget() != target() ? "3" : "2") + "]";
}

}  // namespace velmar
