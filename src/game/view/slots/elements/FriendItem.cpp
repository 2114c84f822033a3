/*
 * Fills and wires the cards of the friends strip on top of clips drawn in the library. The
 * constructors set up the click area and, for a friend, the picture; init then stores the friend
 * and fills the texts. It has to come before loadAvatar, which does nothing without a stored
 * friend.
 */
#include "view/slots/elements/FriendItem.h"

#include "framework/display/image/Avatar.h"
#include "model/vo/FriendVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

namespace {

// A field the clip does not have is skipped. The text takes no pointer input, so it does not get
// in the way of the card's click area.
void setText(vp::DisplayObjectContainer& card, const char* field, const std::string& text) {
    if (auto tf = card.getChild<vp::TextField>(field)) {
        tf->setText(text);
        tf->setMouseEnabled(false);
    }
}

}  // namespace

FriendItem::FriendItem() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcFriendItem")) {
    clickArea_ = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("clickAreaBtn"), true);
    avatar_ = std::make_shared<Avatar>(AVATAR_SIZE, AVATAR_SIZE, 0, 0);
    avatar_->setPosition(25, 15);
    // Index 1 puts the picture just above the clip's lowest child and under the rest; in an empty
    // clip 1 would be past the end, so 0 is used.
    addChildAt(avatar_, numChildren() > 0 ? 1 : 0);
    avatar_->setMouseEnabled(false);
    avatar_->setMouseChildren(false);
}

FriendItem::~FriendItem() = default;

void FriendItem::init(std::shared_ptr<FriendVO> itemData, bool isAppUser) {
    _itemData = std::move(itemData);
    _isAppUser = isAppUser;
    if (!_itemData) return;
    if (isAppUser) {
        setText(*this, "tfLevel", std::to_string(_itemData->userLevel));
        setText(*this, "tfMoney", _itemData->userMoney.value_or(""));
    } else {
        setText(*this, "tfLevel", "");
        setText(*this, "tfMoney", "INVITE");
    }
    setText(*this, "tfName", _itemData->userName.value_or(""));
}

void FriendItem::setPlace(unsigned place) {
    // Places count from 1. A caller may pass any rank: beyond 3 the card is left as it is.
    if (place < 1 || place > 3) return;
    auto badge = vp::ClipLibrary::instance().make("mcFriendStarItem");
    for (unsigned k = 1; k <= 3; ++k)
        if (auto star = badge->getChildByName("star" + std::to_string(k))) star->setVisible(k == place);
    if (auto tf = badge->getChild<vp::TextField>("tfPosition")) tf->setText(std::to_string(place));
    badge->setMouseEnabled(false);
    badge->setMouseChildren(false);
    // Removing the old badge first keeps a repeated call from stacking two.
    if (badge_) removeChild(badge_);
    badge_ = badge;
    addChild(badge);
}

void FriendItem::loadAvatar() {
    if (_avaLoaded || !_itemData) return;
    // Set before the load and not reset, so the strip can call this at every scroll and the
    // picture is still requested once.
    _avaLoaded = true;
    avatar_->loadImage(_itemData->avatarPath.value_or(""));
}

// `onTap` is called unchecked, so it must not be empty.
void FriendItem::setTapHandler(std::function<void()> onTap) {
    clickArea_->addEventListener("click", [onTap = std::move(onTap)](vp::Event&) { onTap(); });
}

DemoFriendItem::DemoFriendItem() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcDemoFriendItem")) {
    clickArea_ = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("clickAreaBtn"), true);
}

DemoFriendItem::~DemoFriendItem() = default;

void DemoFriendItem::setTapHandler(std::function<void()> onTap) {
    clickArea_->addEventListener("click", [onTap = std::move(onTap)](vp::Event&) { onTap(); });
}

}  // namespace velmar
