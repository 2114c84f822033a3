#pragma once

#include <array>
#include <utility>

#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediator.h"

namespace velmar {

// The device build's short special-offer shop: its packs priced from the product
// id; a buy before the store's prices are known waits for them; picks go on after
// an offer-wall credit.
class ShortBuyCoinsPopupMediatorMobile : public ShortBuyCoinsPopupMediator {
public:
    // The product-id prefix of each platform key; the "androidPlay" row is read.
    static constexpr std::array<std::pair<const char*, const char*>, 4> ShopIdPrefix = {{
        {"androidKindle", "velmar.kindle.price.coins.pack."},
        {"androidPlay", "velmar.play.price.coins.pack."},
        {"iPhone", "velmar.iphone.price."},
        {"iPad", "velmar.ipad.price."},
    }};

    ShortBuyCoinsPopupMediatorMobile() : ShortBuyCoinsPopupMediator("ShortBuyCoinsPopupMediatorMobile") {}
    void onRegister() override;
    // "$" and the end of the product id after the prefix, when there is one.
    static void priceFromShopId(BuyCoinVO& pack);

protected:
    void onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) override;
    void buy(const std::shared_ptr<BuyCoinVO>& pack) override;
    bool picksAfterOfferWall() const override { return true; }

private:
    std::shared_ptr<BuyCoinVO> buyItem;
};

}  // namespace velmar
