/*
 * Converts a winning line to and from JSON and reads event payloads. Both directions use the same
 * three keys, so a renamed key must change in both. The event readers give nullopt for another
 * event class or a payload of the wrong JSON type.
 */
#include "modules/base_slot/view/WinLineEntry.h"

#include "events/AppEvent.h"

namespace velmar {

vp::Json WinLineEntry::toJson() const {
    return vp::Json{{"lineNum", lineNum}, {"lineSum", lineSum}, {"winSymbolsAtLines", winSymbolsAtLines}};
}

WinLineEntry WinLineEntry::fromJson(const vp::Json& value) {
    WinLineEntry entry;
    entry.lineNum = vp::json::uintField(value, "lineNum");
    entry.lineSum = vp::json::realField(value, "lineSum");
    // A missing or non-array value leaves the list empty. Every element is pushed, none skipped,
    // so position i still means reel i.
    if (const auto* rows = vp::json::find(value, "winSymbolsAtLines"); rows && rows->is_array())
        for (const auto& r : *rows) entry.winSymbolsAtLines.push_back(vp::json::toInt(&r));
    return entry;
}

std::optional<WinLineEntry> WinLineEntry::from(const vp::Event& e) {
    const auto* app = dynamic_cast<const AppEvent*>(&e);
    const vp::Json* value = app ? app->eventData.json() : nullptr;
    if (!value || !value->is_object()) return std::nullopt;
    return fromJson(*value);
}

std::optional<std::uint32_t> linesCountOf(const vp::Event& e) {
    const auto* app = dynamic_cast<const AppEvent*>(&e);
    const vp::Json* value = app ? app->eventData.json() : nullptr;
    if (!value || !value->is_number()) return std::nullopt;
    return vp::json::toUint(value);
}

}  // namespace velmar
