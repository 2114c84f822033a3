#pragma once

#include <memory>
#include <vector>

#include "view/slots/popups/mediators/BuyCoinsPopupMediator.h"

namespace velmar {

class ShortBuyCoinsPopup;

// The short special-offer shop's road: its packs from
// "SlotEvent.SPECIAL_OFFER_DATA_RESULT" (an empty list closes it), then the coin
// shop's pick, buy and credit, without the model change. This is the web build's:
// the popup stays hidden until its packs arrive, a buy without store billing pays
// through the hosting page, and an offer-wall credit ends the picks. An answer that
// came before the popup was shown is handed to it by its opener, on the popup. A
// hidden popup whose request has ended without packs (failed, answered empty, or
// dropped with the queue) closes, taking its locker with it.
class ShortBuyCoinsPopupMediator : public BuyCoinsPopupMediator {
public:
    ShortBuyCoinsPopupMediator() : ShortBuyCoinsPopupMediator("ShortBuyCoinsPopupMediator") {}
    void onRegister() override;

protected:
    explicit ShortBuyCoinsPopupMediator(const char* loggerName) : BuyCoinsPopupMediator(loggerName) {}
    const char* listEvent() const override;
    void onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) override;
    bool announcesCredit() const override { return false; }
    ShortBuyCoinsPopup& shop() const;

private:
    void closeIfNoPacksCanCome();

    // The special offer's answer is settled: its packs came, or none can come and
    // the hidden shop has closed. Either happens once.
    bool offerSettled_ = false;
};

}  // namespace velmar
