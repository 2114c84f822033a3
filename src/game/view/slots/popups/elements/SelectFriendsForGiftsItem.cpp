/*
 * Builds one selectable friend cell from a library symbol: initInstance binds the record, adds the
 * picture and name and clears the mark, which setSelected switches later.
 */
#include "view/slots/popups/elements/SelectFriendsForGiftsItem.h"

#include "framework/display/image/Avatar.h"
#include "model/vo/FriendVO.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

SelectFriendsForGiftsItem::SelectFriendsForGiftsItem()
    : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcSelectFriendForGiftItem")) {}

SelectFriendsForGiftsItem::~SelectFriendsForGiftsItem() = default;

// Meant for one call per cell, as each call adds another avatar; the record must not be null
// because its picture and name are read unchecked.
void SelectFriendsForGiftsItem::initInstance(std::shared_ptr<FriendVO> item) {
    _itemData = std::move(item);
    avatar_ = std::make_shared<Avatar>(75, 75, 0);
    avatar_->setPosition(73.5, 8);
    addChild(avatar_);
    avatar_->loadImage(_itemData->smallAvatar());
    if (auto tf = getChild<vp::TextField>("tfName")) tf->setText(_itemData->userName.value_or(""));
    setSelected(false);
    setMouseChildren(false);
}

void SelectFriendsForGiftsItem::setSelected(bool value) {
    _isSelected = value;
    if (auto mark = getChildByPath("mcItemSelector.checkActive")) mark->setVisible(value);
}

}  // namespace velmar
