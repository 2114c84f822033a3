/*
 * Drives the pay-line display from three module-bus events: a spin hides the lines, a win shows
 * one and a new line count shows those in play. Unreadable payloads change nothing.
 */
#include "modules/base_slot/mediators/WinLinesMediator.h"

#include "model/ApplicationModel.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/base_slot/view/WinLineEntry.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void WinLinesMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

WinLines& WinLinesMediator::lines() const { return view<WinLines>(); }

void WinLinesMediator::onRegister() {
    listen(moduleBus(), SlotEvent::SPIN, [this](vp::Event&) { lines().hideLines(); });
    listen(moduleBus(), SlotEvent::SHOW_WIN_LINE, [this](vp::Event& e) {
        if (auto entry = WinLineEntry::from(e)) lines().showWinLine(entry->lineNum);
    });
    listen(moduleBus(), SlotEvent::LINES_CHANGED, [this](vp::Event& e) {
        if (auto count = linesCountOf(e)) lines().setActiveLines(*count);
    });
    // Without a model the view is built for zero lines.
    lines().initInstance(model ? model->maxLinesCount() : 0);
}

void WinLinesMediator::onRemove() {
    // Cut the listeners before the view goes, or a late event could still call it.
    listeners().clear();
    lines().destroy();
}

}  // namespace velmar
