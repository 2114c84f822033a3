/*
 * Turns the achievements answer on the module bus into records for the popup. The listener is
 * attached before initInstance, so an answer set off by the popup's own setup would already find
 * it.
 */
#include "view/slots/popups/mediators/AchievmentPopupMediator.h"

#include <memory>
#include <vector>

#include "modules/common/events/SlotEvent.h"
#include "view/slots/popups/AchievmentPopup.h"

namespace velmar {

AchievmentPopup& AchievmentPopupMediator::popup() const { return view<AchievmentPopup>(); }

void AchievmentPopupMediator::onRegister() {
    listen(moduleBus(), SlotEvent::ACHIEVMENT_DATA_RESULT, this, &AchievmentPopupMediator::initPopupData);
    popup().initInstance();
}

void AchievmentPopupMediator::onRemove() { popup().destroy(); }

void AchievmentPopupMediator::initPopupData(vp::Event& e) {
    namespace json = vp::json;
    // The cast relies on this event type being dispatched as a SlotEvent.
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* list = data ? json::find(*data, "result") : nullptr;
    // A missing or non-array "result" leaves this empty, and initItems still runs with it.
    std::vector<std::shared_ptr<AchievmentVO>> items;
    if (list && list->is_array())
        for (const auto& a : *list) {
            // Entries that are not objects are skipped, so the popup may get fewer items than the
            // answer lists.
            if (!a.is_object()) continue;
            auto vo = std::make_shared<AchievmentVO>();
            vo->achievmentType = json::textField(a, "type");
            vo->reward = json::uintField(a, "reward");
            vo->params = json::uintField(a, "params");
            vo->isAchieved = json::flagField(a, "userAchieved");
            vo->description = json::textField(a, "description");
            items.push_back(std::move(vo));
        }
    popup().initItems(items);
}

}  // namespace velmar
