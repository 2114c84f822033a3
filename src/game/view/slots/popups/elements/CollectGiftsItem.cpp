/*
 * Presents a received gift and turns its two buttons into requests. The clicks change nothing on
 * the row itself: they dispatch an event with the gift's id and leave the answer to whoever
 * listens. initInstance fills the row and must come before the buttons or the avatar exist.
 */
#include "view/slots/popups/elements/CollectGiftsItem.h"

#include "events/PopupEvent.h"
#include "framework/display/image/Avatar.h"
#include "model/vo/PresentVO.h"
#include "model/vo/SocialDataVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

CollectGiftsItem::CollectGiftsItem() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcCollectGiftsItem")) {}

// Defined here because the header only forward-declares TwinButton, and unique_ptr needs the full
// type to delete it.
CollectGiftsItem::~CollectGiftsItem() = default;

void CollectGiftsItem::initInstance(std::shared_ptr<PresentVO> gift) {
    _present = std::move(gift);
    // The gift is dereferenced at once, so it must not be null. Both click handlers capture this
    // copy of the id.
    const std::uint32_t id = _present->presentId;
    if (auto b = getChild<vp::DisplayObjectContainer>("mcCollectBtn")) {
        _collectButton = std::make_unique<TwinButton>(b, true);
        _collectButton->addEventListener("click", [this, id](vp::Event&) {
            PopupEvent request(PopupEvent::RECIEVE_GIFT_REQUEST, vp::Json{{"id", id}, {"sendBack", true}});
            dispatchEvent(request);
        });
    }
    if (auto b = getChild<vp::DisplayObjectContainer>("mcRemoveBtn")) {
        _removeButton = std::make_unique<TwinButton>(b, true);
        _removeButton->addEventListener("click", [this, id](vp::Event&) {
            PopupEvent request(PopupEvent::REMOVE_PRESENT_REQUEST, vp::Json{{"id", id}});
            dispatchEvent(request);
        });
    }
    avatar_ = std::make_shared<Avatar>(75, 75, 0);
    avatar_->setPosition(9, 6);
    addChild(avatar_);
    // A gift may come without a sender: then no picture is requested and the name is left empty.
    if (_present->user) avatar_->loadImage(_present->user->smallAvatar());
    if (auto tf = getChild<vp::TextField>("tfName"))
        tf->setText(_present->user ? _present->user->firstName.value_or("") : std::string());
    if (auto tf = getChild<vp::TextField>("tfAmount")) tf->setText("Send you " + std::to_string(_present->giftValue));
}

}  // namespace velmar
