/*
 * Passes line-count changes and winning lines from the module bus to the indicator, which is built
 * for the slot's maximum number of lines. Events whose payload can't be read are ignored.
 */
#include "modules/base_slot/mediators/LinesIndicatorMediator.h"

#include "model/ApplicationModel.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/WinLineEntry.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void LinesIndicatorMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

LinesIndicator& LinesIndicatorMediator::indicator() const { return view<LinesIndicator>(); }

void LinesIndicatorMediator::onRegister() {
    listen(moduleBus(), SlotEvent::LINES_CHANGED, [this](vp::Event& e) {
        if (auto count = linesCountOf(e)) indicator().setActiveLines(*count);
    });
    listen(moduleBus(), SlotEvent::SHOW_WIN_LINE, [this](vp::Event& e) {
        if (auto entry = WinLineEntry::from(e)) indicator().setWinLine(entry->lineNum);
    });
    // Without a model the indicator is still built, with no assets and no lines.
    indicator().initInstance(model ? model->slotAssetsGroup() : nullptr, model ? model->maxLinesCount() : 0);
}

void LinesIndicatorMediator::onRemove() {
    // Listeners go first, so no bus event reaches the indicator once it is destroyed.
    listeners().clear();
    indicator().destroy();
}

}  // namespace velmar
