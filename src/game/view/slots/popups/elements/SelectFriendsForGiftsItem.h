#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class Avatar;
class FriendVO;

// One friend of the send-gift list ("mcSelectFriendForGiftItem"): the friend's
// picture and name and a selection mark. The whole cell takes the pointer and
// dispatches its "click".
class SelectFriendsForGiftsItem : public vp::SymbolClip {
public:
    SelectFriendsForGiftsItem();
    ~SelectFriendsForGiftsItem() override;

    void initInstance(std::shared_ptr<FriendVO> item);
    const std::shared_ptr<FriendVO>& itemData() const { return _itemData; }
    bool isSelected() const { return _isSelected; }
    void setSelected(bool value);

private:
    std::shared_ptr<FriendVO> _itemData;
    bool _isSelected = false;
    std::shared_ptr<Avatar> avatar_;
};

}  // namespace velmar
