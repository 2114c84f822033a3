/*
 * Lays the friends out in rows of two and keeps the list of those chosen as gift receivers.
 * initItems builds the frame, the buttons and the rows, either at once or through addStep, which
 * schedules itself until placed_ reaches the end of friends_. Clicks on cells and on select-all
 * both update _itemsSelected, and the send button is enabled only while that list has entries.
 * Sending or closing cancels the pending step.
 */
#include "view/slots/popups/SendGiftPopup.h"

#include <algorithm>

#include "events/PopupEvent.h"
#include "model/vo/FriendVO.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/SelectFriendsForGiftsItem.h"

namespace velmar {

SendGiftPopup::SendGiftPopup() = default;
SendGiftPopup::~SendGiftPopup() = default;

void SendGiftPopup::initItems(std::vector<std::shared_ptr<FriendVO>> items) {
    initContainer(650, 421, 98, SEND_GIFTS, 18, 74, 2);
    _itemsVector.clear();
    _itemsSelected.clear();
    friends_ = std::move(items);
    placed_ = 0;

    auto content = vp::ClipLibrary::instance().make("mcSendGifrPopupContent");
    content->setPosition(71, 505);
    if (frame()) frame()->addChild(content);
    if (auto b = content->getChild<vp::DisplayObjectContainer>("mcSelectAllBtn")) {
        _selectAllButton = std::make_unique<TwinButton>(b, true);
        _selectAllButton->addEventListener("click", [this](vp::Event&) { onSelectAll(); });
    }
    if (auto b = content->getChild<vp::DisplayObjectContainer>("mcSendGiftsBtn")) {
        _sendPresentButton = std::make_unique<TwinButton>(b, false);
        _sendPresentButton->addEventListener("click", [this](vp::Event&) { onSend(); });
    }
    // Without a container no rows can be added. addStep and addRow rely on this check and use
    // container() directly.
    if (!container()) return;
    container()->addItem(vp::ClipLibrary::instance().make("mcSendGiftsInfoItem"));
    if (friends_.size() < STEPS_FROM) {
        // The min gives an odd last friend a row alone: with 29 friends the last call is
        // addRow(28, 1).
        for (std::size_t i = 0; i < friends_.size(); i += 2) addRow(i, std::min<std::size_t>(2, friends_.size() - i));
        placed_ = friends_.size();
        container()->update();
    } else {
        addStep();
    }
}

// With 45 friends the steps end at 20, 40 and 45, and the last of them adds rows of 2, 2 and 1.
void SendGiftPopup::addStep() {
    const std::size_t until = std::min(friends_.size(), placed_ + FRIENDS_PER_STEP);
    for (; placed_ < until; placed_ += 2) addRow(placed_, std::min<std::size_t>(2, until - placed_));
    // The loop moves in twos, so after an odd end it stands one too far, at 46 for 45 friends.
    // This sets it back to the number really placed.
    placed_ = until;
    container()->update();
    if (placed_ < friends_.size()) fill_.callLater(STEP_DELAY, [this] { addStep(); });
}

void SendGiftPopup::addRow(std::size_t first, std::size_t count) {
    auto row = std::make_shared<vp::Sprite>();
    for (std::size_t k = 0; k < count; ++k) {
        auto cell = std::make_shared<SelectFriendsForGiftsItem>();
        cell->initInstance(friends_[first + k]);
        cell->setX(k == 0 ? 0 : SECOND_CELL_X);
        // The listener belongs to the cell, so capturing a shared pointer to that same cell would
        // keep it alive for good. The weak pointer avoids this cycle.
        std::weak_ptr<SelectFriendsForGiftsItem> weak = cell;
        cells_.add(cell->addEventListener("click", [this, weak](vp::Event&) {
            if (auto c = weak.lock()) onCellClick(c);
        }));
        row->addChild(cell);
        _itemsVector.push_back(cell);
    }
    container()->addItem(row);
}

// Flips the mark first, then brings the selection into line with it. A newly marked friend goes to
// the end, which keeps the order of selection, and an unmarked one is found by uid.
void SendGiftPopup::onCellClick(const std::shared_ptr<SelectFriendsForGiftsItem>& cell) {
    cell->setSelected(!cell->isSelected());
    if (cell->isSelected()) {
        _itemsSelected.push_back(cell->itemData());
    } else {
        const auto& uid = cell->itemData()->uid;
        auto it = std::find_if(_itemsSelected.begin(), _itemsSelected.end(), [&](const auto& f) { return f->uid == uid; });
        if (it != _itemsSelected.end()) _itemsSelected.erase(it);
    }
    if (_sendPresentButton) _sendPresentButton->setEnabled(!_itemsSelected.empty());
}

void SendGiftPopup::onSelectAll() {
    // Clears only when every placed cell is selected, otherwise selects them all. While rows are
    // still arriving this covers just the cells so far: with 20 of 45 placed, it selects 20.
    const bool clear = _itemsSelected.size() == _itemsVector.size();
    // Emptied in both cases, so friends selected earlier are not added twice by the loop.
    _itemsSelected.clear();
    for (const auto& cell : _itemsVector) {
        cell->setSelected(!clear);
        if (!clear) _itemsSelected.push_back(cell->itemData());
    }
    if (_sendPresentButton) _sendPresentButton->setEnabled(!_itemsSelected.empty());
}

void SendGiftPopup::onSend() {
    // The closed check stops a second click from sending the request again.
    if (closed() || _itemsSelected.empty()) return;
    fill_.cancelAll();
    PopupEvent request(PopupEvent::SEND_GIFT_REQUEST, EventData::of(_itemsSelected));
    dispatchEvent(request);
    closeMyPopup();
}

// The frame's close button comes through here, so the remaining rows are cancelled before the base
// class closes the dialog.
void SendGiftPopup::closeClickHandler() {
    fill_.cancelAll();
    BasicPopup::closeClickHandler();
}

}  // namespace velmar
