#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class Avatar;
class FriendVO;

// One row of the leaderboard ("mcLeaderboardItem"): the place mark (medals for
// 1 to 3, the small mark with the number from 4 on), the picture, the level,
// the name and the money as the server wrote it.
class LeaderboardPopupItem : public vp::SymbolClip {
public:
    LeaderboardPopupItem();
    ~LeaderboardPopupItem() override;

    void initInstance(std::shared_ptr<FriendVO> user, unsigned place);
    const std::shared_ptr<FriendVO>& userItem() const { return _userItem; }

private:
    std::shared_ptr<FriendVO> _userItem;
    std::shared_ptr<Avatar> avatar_;
};

}  // namespace velmar
