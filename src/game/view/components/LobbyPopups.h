#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vp {
class DisplayObject;
}

namespace velmar {

class BuyCoinsPopup;
class QuestVO;
class PopupQueryService;

// The build's short coin offer, bound by the build's views next to its mediator:
// the popup its openers make, and whether the start-up sequence opens it too (the
// web build). Where nothing is bound the device build's popup is made.
struct ShortCoinOffer {
    std::function<std::shared_ptr<BuyCoinsPopup>()> make;
    bool atStartup = false;

    template <class Popup>
    static ShortCoinOffer of(bool atStartup) {
        return {[] { return std::shared_ptr<BuyCoinsPopup>(std::make_shared<Popup>()); }, atStartup};
    }
};

// The one place where the lobby, the top panel and the friends strip make the
// popups they open. Each call shows its popup on the popup stack and returns it;
// while a popup of its own is not built, the small message popup stands in for it
// with a line about what will show there.
struct LobbyPopups {
    using PopupPtr = std::shared_ptr<vp::DisplayObject>;

    // The guest login prompt, with its close button.
    static PopupPtr showGuestPrompt();
    // The login dialog of a start without a stored login.
    static PopupPtr showLoginPopup();
    // The data popups, shown empty: they fill themselves from the answer that the
    // opener queues right after.
    static PopupPtr showAchievements();
    static PopupPtr showCollectGifts();
    static PopupPtr showLeaderboard();
    static PopupPtr showCoinShop();
    // The short coin offer: made first, shown by `show` (the opener queues its
    // request in between). Its mediator fills it from the next
    // "SlotEvent.SPECIAL_OFFER_DATA_RESULT" on the module bus, or closes it when
    // that answer brings no offers.
    static PopupPtr makeShortCoinOffer(const ShortCoinOffer* build);
    // Tells the short coin offer which "getSpecialOffer" brings its packs.
    static void awaitOffers(const PopupPtr& popup, std::uint64_t request);
    static void show(const PopupPtr& popup);
    // The send-gift list, filled from the model's friends.
    static PopupPtr showSendGift();
    // The quest popup of the quest badge, with the screen locker and no automatic close.
    static PopupPtr showQuest(const std::shared_ptr<QuestVO>& quest);

    // Popups for the popup queue. The scratch card's `onClose` runs once when it
    // closes, before the queue shows the next popup.
    static PopupPtr queueScratchCard(PopupQueryService& queue, std::function<void(bool hasAnotherCard)> onClose);
    static PopupPtr queueChipsSale(PopupQueryService& queue);
    // The picture notice joins the queue once its picture shows; until then the
    // caller keeps the returned popup (a picture that never loads never joins).
    static PopupPtr queueInfoMessage(const std::shared_ptr<PopupQueryService>& queue, const std::string& imagePath);
};

}  // namespace velmar
