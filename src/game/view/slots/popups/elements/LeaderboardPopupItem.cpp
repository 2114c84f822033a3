/*
 * Fills a leaderboard row from a player record and a place number. The place alone decides which
 * mark is visible, and the record supplies the picture and texts, with absent strings shown as
 * empty.
 */
#include "view/slots/popups/elements/LeaderboardPopupItem.h"

#include "framework/display/image/Avatar.h"
#include "model/vo/FriendVO.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

LeaderboardPopupItem::LeaderboardPopupItem() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcLeaderboardItem")) {}

LeaderboardPopupItem::~LeaderboardPopupItem() = default;

// The user must not be null, since its fields are read unchecked. Places count from 1.
void LeaderboardPopupItem::initInstance(std::shared_ptr<FriendVO> user, unsigned place) {
    _userItem = std::move(user);
    const char* marks[] = {"mcPlace1", "mcPlace2", "mcPlace3"};
    // At most one medal stays visible: place 2 shows only "mcPlace2", place 7 hides all three and
    // shows the small mark reading "7".
    for (unsigned k = 1; k <= 3; ++k)
        if (auto m = getChildByPath(std::string("mcPlaceSelector.") + marks[k - 1])) m->setVisible(k == place);
    if (auto small = getChildByPath("mcPlaceSelector.mcPlaceSmall")) small->setVisible(place > 3);
    // Written for medal places too, where the small mark is hidden.
    if (auto tf = getChild<vp::TextField>("mcPlaceSelector.mcPlaceSmall.tfLabel")) tf->setText(std::to_string(place));
    avatar_ = std::make_shared<Avatar>(75, 75);
    avatar_->setPosition(78, 6);
    addChild(avatar_);
    avatar_->loadImage(_userItem->avatarPath.value_or(""));
    if (auto tf = getChild<vp::TextField>("tfLevel")) tf->setText(std::to_string(_userItem->userRating));
    if (auto tf = getChild<vp::TextField>("tfName")) tf->setText(_userItem->userName.value_or(""));
    if (auto tf = getChild<vp::TextField>("tfMoney")) tf->setText(_userItem->userMoney.value_or(""));
}

}  // namespace velmar
