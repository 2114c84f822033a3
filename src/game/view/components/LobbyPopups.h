#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vp {
class DisplayObject;
class EventDispatcher;
}

namespace velmar {

class QuestVO;

// The one place where the lobby, the top panel and the friends strip make the
// popups they open. Each call shows its popup on the popup stack and returns it;
// while a popup of its own is not built, the small message popup stands in for it
// with a line about what will show there.
struct LobbyPopups {
    using PopupPtr = std::shared_ptr<vp::DisplayObject>;

    // The guest login prompt, with its close button.
    static PopupPtr showGuestPrompt();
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
    static PopupPtr makeShortCoinOffer(vp::EventDispatcher& moduleBus);
    static void show(const PopupPtr& popup);
    // The send-gift list, filled from the model's friends.
    static PopupPtr showSendGift();
    // The quest popup of the quest badge, with the screen locker and no automatic close.
    static PopupPtr showQuest(const std::shared_ptr<QuestVO>& quest);

    // Popups for the popup queue; `onClose` runs once when the popup closes.
    static PopupPtr queueScratchCard(std::function<void(bool hasAnotherCard)> onClose);
    static PopupPtr queueChipsSale();
    static PopupPtr queueInfoMessage(const std::string& imagePath);
};

}  // namespace velmar
