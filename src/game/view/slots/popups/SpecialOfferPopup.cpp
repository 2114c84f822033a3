/*
 * Presents one personal offer and turns the player's choice into an accept or a cancel request.
 * initInstance must come first, since it creates the hidden content that initItem fills and
 * reveals. Buying dispatches the accept request but leaves the popup open, and
 * closePopupFromMediator closes it without a cancel.
 */
#include "view/slots/popups/SpecialOfferPopup.h"

#include "events/PopupEvent.h"
#include "framework/display/image/Avatar.h"
#include "model/vo/BuyCoinVO.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

SpecialOfferPopup::SpecialOfferPopup() = default;

void SpecialOfferPopup::initInstance() {
    // A second call with the content in place does nothing, so the content and the buy handler are
    // not added twice.
    if (content_ || !frame()) return;
    content_ = vp::ClipLibrary::instance().make("mcPersonalOfferPopupContent");
    if (!content_) return;
    content_->setPosition(13, 76);
    content_->setVisible(false);
    frame()->addChild(content_);
    if (auto btn = content_->getChild<vp::DisplayObjectContainer>("mcBuyCoinsBtn")) {
        _buyBtn = std::make_unique<TwinButton>(btn, true);
        _buyBtn->addEventListener("click", [this](vp::Event&) {
            // The item is read at the time of the click, so the button does nothing until initItem
            // has stored an offer.
            if (_offerItem) dispatchEvent(PopupEvent(PopupEvent::OFFER_ACCEPT_REQUEST, EventData(_offerItem)));
        });
    }
}

void SpecialOfferPopup::initItem(const std::shared_ptr<BuyCoinVO>& item, const std::string& userName,
                                 const std::string& avatarPath) {
    _offerItem = item;
    initContainer(706, 401, 65, BasicPopup::SPECIAL_OFFER, 20, 104, 2);
    // With no item the content stays hidden if it has not been shown yet, and the buy button has
    // nothing to send.
    if (!content_ || !item) return;
    if (auto name = content_->getChild<vp::TextField>("tfName")) name->setText(userName);
    auto avatar = std::make_shared<Avatar>(81, 81, 3, 2);
    avatar->setPosition(326, 88);
    content_->addChild(avatar);
    // Without a path the avatar keeps its place but loads no picture.
    if (!avatarPath.empty()) avatar->loadImage(avatarPath);
    if (auto coins = content_->getChild<vp::TextField>("tfCoins")) {
        coins->setText(std::to_string(item->gameMoney) + " coins = for $" + item->realMoney.value_or("") + "!");
        const double width = coins->textWidth();
        // Centres the line on x 370 once its width is known: a text 200 wide starts at 270, and a
        // coin 40 wide then goes to 230, right against its left edge.
        coins->setX(370 - width / 2);
        if (auto coin = content_->getChildByName("mcCoin")) coin->setX(coins->x() - coin->width());
    }
    content_->setVisible(true);
}

void SpecialOfferPopup::closePopup() {
    // Guards the cancel request too, so repeated clicks on the close button send it once.
    if (closed()) return;
    dispatchEvent(PopupEvent(PopupEvent::OFFER_CANCEL_REQUEST));
    closeMyPopup();
}

void SpecialOfferPopup::showSuccessPopup(std::uint32_t amount) {
    SmallPopup::showCoinsBought(amount);
}

}  // namespace velmar
