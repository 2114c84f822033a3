#pragma once

#include "view/slots/popups/ShortBuyCoinsPopup.h"

namespace velmar {

// The device build's short special-offer shop: up to four tiles, visible from the start.
class ShortBuyCoinsPopupMobile : public ShortBuyCoinsPopup {
public:
    static constexpr std::size_t MAX_TILES = 4;

    ShortBuyCoinsPopupMobile() : ShortBuyCoinsPopup(MAX_TILES, true) {}
};

}  // namespace velmar
