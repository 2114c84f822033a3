#pragma once

#include <memory>
#include <string>

#include "modules/common/view/TwinButton.h"
#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class BuyCoinVO;

// The personal special offer: shown empty in the dialog frame after an answer
// with `hasSpecial`, filled by its mediator from the offer answer with the
// player's name and picture. The close button works from the start: it asks to
// cancel the offer, then closes.
class SpecialOfferPopup : public BasicPopup {
public:
    SpecialOfferPopup();

    // Adds the (hidden) offer content and wires its buy button.
    void initInstance();
    void initItem(const std::shared_ptr<BuyCoinVO>& item, const std::string& userName, const std::string& avatarPath);
    // The close button: "PopupEvent.OFFER_CANCEL_REQUEST", then "close".
    void closePopup();
    // "close" only (after a purchase).
    void closePopupFromMediator() { closeMyPopup(); }
    void showSuccessPopup(std::uint32_t amount);

    const vp::MovieClipPtr& content() const { return content_; }
    const std::shared_ptr<BuyCoinVO>& offerItem() const { return _offerItem; }
    TwinButton* buyButton() const { return _buyBtn.get(); }

protected:
    void closeClickHandler() override { closePopup(); }

private:
    vp::MovieClipPtr content_;
    std::shared_ptr<BuyCoinVO> _offerItem;
    std::unique_ptr<TwinButton> _buyBtn;
};

}  // namespace velmar
