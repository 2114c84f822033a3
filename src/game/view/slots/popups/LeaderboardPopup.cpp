/*
 * Turns the given list into ranking rows in one pass and lays them out once at the end.
 */
#include "view/slots/popups/LeaderboardPopup.h"

#include "view/slots/popups/elements/LeaderboardPopupItem.h"

namespace velmar {

void LeaderboardPopup::initItems(const std::vector<std::shared_ptr<FriendVO>>& items) {
    initContainer(651, 483, 100, LEADERBOARD, 18, 72, 1, -3);
    if (!container()) return;
    unsigned place = 0;
    for (const auto& user : items) {
        auto row = std::make_shared<LeaderboardPopupItem>();
        // Incremented before use, so the first row is place 1; tied players still get successive
        // places.
        row->initInstance(user, ++place);
        container()->addItem(row);
    }
    container()->update();
}

}  // namespace velmar
