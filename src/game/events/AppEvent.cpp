/*
 * Builds the one-line log text of events, working out the phase from the event's targets.
 */
#include "events/AppEvent.h"

namespace velmar {

namespace {
// Gives 0 outside a dispatch, 2 on the target itself and 3 on another object of its path; the
// capture phase gets no number of its own.
int eventPhase(const vp::Event& e) {
    if (!e.currentTarget()) return 0;
    return e.currentTarget() == e.target() ? 2 : 3;
}
}  // namespace

std::string formatEvent(const vp::Event& e, const char* className, const std::string& payloadFields) {
    std::string s = "[";
    s += className;
    s += " type=\"" + e.type() + "\"";
    if (!payloadFields.empty()) s += " " + payloadFields;
    s += std::string(" bubbles=") + (e.bubbles() ? "true" : "false");
    s += std::string(" cancelable=") + (e.cancelable() ? "true" : "false");
    s += " eventPhase=" + std::to_string(eventPhase(e)) + "]";
    return s;
}

std::string AppEvent::toString() const { return formatEvent(*this, className(), "eventData=" + eventData.toString()); }

}  // namespace velmar
