#pragma once

#include <memory>
#include <vector>

#include "model/vo/AchievmentVO.h"
#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

// The list of every achievement of the game with its reward and badge, the
// earned ones marked; shown empty, filled from the "achievmentsList" answer.
class AchievmentPopup : public BasicPopup {
public:
    static constexpr unsigned LIST_WIDTH = 651;
    static constexpr unsigned LIST_HEIGHT = 483;
    static constexpr unsigned ITEM_HEIGHT = 100;
    static constexpr int ITEM_SPACING = -3;
    static constexpr unsigned LIST_X = 18;
    static constexpr unsigned LIST_Y = 72;

    void initInstance() {}
    void initItems(const std::vector<std::shared_ptr<AchievmentVO>>& items);
};

}  // namespace velmar
