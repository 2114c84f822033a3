#include "view/slots/popups/AchievmentPopup.h"

#include "view/slots/popups/elements/AchievmentItem.h"

namespace velmar {

void AchievmentPopup::initItems(const std::vector<std::shared_ptr<AchievmentVO>>& items) {
    if (closed()) return;
    // A later answer replaces the rows rather than adding to them.
    if (container()) container()->clear();
    else initContainer(LIST_WIDTH, LIST_HEIGHT, ITEM_HEIGHT, ACHIEVMENTS, LIST_X, LIST_Y, 1, ITEM_SPACING);
    if (!container()) return;
    for (const auto& item : items) {
        if (!item) continue;
        auto row = std::make_shared<AchievmentItem>();
        row->initInstance(*item);
        container()->addItem(row);
    }
    container()->update();
}

}  // namespace velmar
