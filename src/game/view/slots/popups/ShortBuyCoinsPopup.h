#pragma once

#include <cstdint>
#include <string>

#include "view/slots/popups/BuyCoinsPopup.h"

namespace velmar {

class ShortBuyCoinsItem;

// The short special-offer shop: a few packs that the server picks for a moment of
// the game, as tiles side by side, the player greeted by first name. This is the
// web build's, which shows up to three tiles and stays hidden until they arrive.
class ShortBuyCoinsPopup : public BuyCoinsPopup {
public:
    // The moments that open it, sent as "getSpecialOffer"'s `event`: the one table of
    // these names, for every opener.
    static constexpr const char* SPECIAL_EVENT_CLOSE_SLOT = "closeSlot";
    static constexpr const char* SPECIAL_EVENT_LOCKED_SLOT = "lockedSlot";
    static constexpr const char* SPECIAL_EVENT_NO_OUT_OF_MONEY = "outOfMoney";
    static constexpr const char* SPECIAL_EVENT_STARTUP = "startup";
    static constexpr std::size_t MAX_TILES = 3;
    static constexpr double TILE_PITCH = 234;

    ShortBuyCoinsPopup() : ShortBuyCoinsPopup(MAX_TILES, false) {}

    void setUserName(const std::string& name);
    void initItems(const std::vector<std::shared_ptr<BuyCoinVO>>& items) override;
    const std::vector<std::shared_ptr<ShortBuyCoinsItem>>& tiles() const { return tiles_; }
    // Whether it waits for its packs unseen (the web build's).
    bool hiddenUntilPacks() const { return !visibleAtFirst_; }
    // The ticket of the "getSpecialOffer" that brings its packs, set by its opener.
    void awaitPacks(std::uint64_t request) { packsRequest_ = request; }
    std::uint64_t packsRequest() const { return packsRequest_; }

protected:
    ShortBuyCoinsPopup(std::size_t maxTiles, bool visibleAtFirst);
    void initPopupContent() override;

private:
    std::size_t maxTiles_;
    bool visibleAtFirst_;
    std::uint64_t packsRequest_ = 0;
    std::vector<std::shared_ptr<ShortBuyCoinsItem>> tiles_;
};

}  // namespace velmar
