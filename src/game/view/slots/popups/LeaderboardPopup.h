#pragma once

#include <memory>
#include <vector>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class FriendVO;

// The game server's ranking (title 1), one row per player in the answer's order,
// the place being the position in it.
class LeaderboardPopup : public BasicPopup {
public:
    void initInstance() {}
    void initItems(const std::vector<std::shared_ptr<FriendVO>>& items);
};

}  // namespace velmar
