#pragma once

#include <memory>
#include <vector>

#include "platform/core/Scheduler.h"
#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class FriendVO;
class SelectFriendsForGiftsItem;

// The send-gift list (title 5): the friends two to a row under an info row, a
// mark on each, select-all and send. With 30 friends or more the rows arrive 20
// friends at a time every 0.1 s; closing by any road stops that. Send dispatches
// "PopupEvent.SEND_GIFT_REQUEST" with the selection (in the order of selection),
// then "close".
class SendGiftPopup : public BasicPopup {
public:
    static constexpr std::size_t STEPS_FROM = 30;
    static constexpr std::size_t FRIENDS_PER_STEP = 20;
    static constexpr double STEP_DELAY = 0.1;
    static constexpr double SECOND_CELL_X = 325;

    SendGiftPopup();
    ~SendGiftPopup() override;

    void initInstance() {}
    void initItems(std::vector<std::shared_ptr<FriendVO>> items);

    const std::vector<std::shared_ptr<SelectFriendsForGiftsItem>>& items() const { return _itemsVector; }
    const std::vector<std::shared_ptr<FriendVO>>& selected() const { return _itemsSelected; }
    TwinButton* selectAllButton() const { return _selectAllButton.get(); }
    TwinButton* sendButton() const { return _sendPresentButton.get(); }
    bool filling() const { return fill_.pendingCount() > 0; }

protected:
    void closeClickHandler() override;

private:
    void addStep();
    void addRow(std::size_t first, std::size_t count);
    void onCellClick(const std::shared_ptr<SelectFriendsForGiftsItem>& cell);
    void onSelectAll();
    void onSend();

    std::vector<std::shared_ptr<FriendVO>> friends_;
    std::size_t placed_ = 0;
    std::vector<std::shared_ptr<SelectFriendsForGiftsItem>> _itemsVector;
    std::vector<std::shared_ptr<FriendVO>> _itemsSelected;
    std::unique_ptr<TwinButton> _selectAllButton;
    std::unique_ptr<TwinButton> _sendPresentButton;
    vp::ConnectionBag cells_;
    vp::TaskScope fill_;
};

}  // namespace velmar
