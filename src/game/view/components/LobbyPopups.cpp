/*
 * Creates the lobby's popups and passes them on by one of two routes. Most go straight to the
 * popup manager and are on screen when the call returns, while the scratch card, the chips sale
 * and the picture notice go to a popup queue that decides when they appear. The short coin offer
 * is split into making, linking to a request and showing, so its opener can act in between.
 * Nothing is stored here: listeners hold their popups weakly, and ownership passes to the caller,
 * the manager or the queue.
 */
#include "view/components/LobbyPopups.h"

#include "framework/managers/PopupManager.h"
#include "model/vo/QuestVO.h"
#include "modules/common/events/SlotEvent.h"
#include "services/PopupQueryService.h"
#include "view/slots/popups/AchievmentPopup.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/ChipsSalePopup.h"
#include "view/slots/popups/CollectGiftsPopup.h"
#include "view/slots/popups/DemoLoginPopup.h"
#include "view/slots/popups/InfoMessagePopup.h"
#include "view/slots/popups/LeaderboardPopup.h"
#include "view/slots/popups/LoginMobilePopup.h"
#include "view/slots/popups/ScratchCardPopup.h"
#include "view/slots/popups/SendGiftPopup.h"
#include "view/slots/popups/QuestPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"

namespace velmar {

// The dialogs whose contents have mediators are shown first, then initialised, so
// that their contents register as they arrive.
LobbyPopups::PopupPtr LobbyPopups::showGuestPrompt() {
    auto popup = std::make_shared<DemoLoginPopup>();
    PopupManager::showPopup(popup);
    popup->initInstance();
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showLoginPopup() {
    auto popup = std::make_shared<LoginMobilePopup>();
    PopupManager::showPopup(popup);
    popup->initInstance();
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showAchievements() {
    auto popup = std::make_shared<AchievmentPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showCollectGifts() {
    auto popup = std::make_shared<CollectGiftsPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showLeaderboard() {
    auto popup = std::make_shared<LeaderboardPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showCoinShop() {
    auto popup = std::make_shared<BuyCoinsPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::makeShortCoinOffer(const ShortCoinOffer* build) {
    // The device popup is made both when no offer is bound and when the bound one has an empty
    // maker.
    auto popup = build && build->make ? build->make() : std::make_shared<ShortBuyCoinsPopupMobile>();
    popup->initInstance();
    return popup;
}

void LobbyPopups::awaitOffers(const PopupPtr& popup, std::uint64_t request) {
    // A null popup or one of another type fails the cast and is ignored, so callers can pass
    // whatever makeShortCoinOffer returned.
    if (auto shop = std::dynamic_pointer_cast<ShortBuyCoinsPopup>(popup)) shop->awaitPacks(request);
}

void LobbyPopups::show(const PopupPtr& popup) {
    if (popup) PopupManager::showPopup(popup);
}

LobbyPopups::PopupPtr LobbyPopups::showQuest(const std::shared_ptr<QuestVO>& quest) {
    // Without a quest nothing is shown, and the caller gets null.
    if (!quest) return nullptr;
    auto popup = std::make_shared<QuestPopup>();
    // Set before the popup is shown, so the quest is already there for whatever the popup does on
    // reaching the stage.
    popup->questVO = quest;
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::showSendGift() {
    auto popup = std::make_shared<SendGiftPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::queueScratchCard(PopupQueryService& queue, std::function<void(bool)> onClose) {
    auto popup = std::make_shared<ScratchCardPopup>();
    popup->initInstance();
    if (onClose) {
        // The listener belongs to the popup, so a strong pointer in it would make the popup keep
        // itself alive.
        std::weak_ptr<ScratchCardPopup> weak = popup;
        // The listener needs its own connection to end itself, but that exists only after
        // addEventListener returns; the shared holder is captured empty and filled afterwards.
        auto once = std::make_shared<vp::ScopedConnection>();
        *once = popup->addEventListener("close", [onClose, once, weak](vp::Event&) {
            // Disconnecting first means a second "close", even one raised from within onClose,
            // does not run the callback again. A card that is already gone reports false.
            once->disconnect();
            auto card = weak.lock();
            onClose(card && card->hasAnotherCard());
        });
    }
    // Queued last, so the close listener is in place before the queue can show the card.
    queue.addPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::queueChipsSale(PopupQueryService& queue) {
    auto popup = std::make_shared<ChipsSalePopup>();
    popup->initInstance();
    queue.addPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::queueInfoMessage(const std::shared_ptr<PopupQueryService>& queue,
                                                    const std::string& imagePath) {
    auto popup = std::make_shared<InfoMessagePopup>();
    std::weak_ptr<InfoMessagePopup> weak = popup;
    // The queue is held weakly too: if either it or the popup is gone when the picture completes,
    // the notice is dropped.
    std::weak_ptr<PopupQueryService> weakQueue = queue;
    auto once = std::make_shared<vp::ScopedConnection>();
    *once = popup->addEventListener("complete", [weak, weakQueue, once](vp::Event&) {
        // One "complete" is enough; a repeated one would put the same popup in the queue twice.
        once->disconnect();
        auto shown = weak.lock();
        auto q = weakQueue.lock();
        if (shown && q) q->addPopup(shown);
    });
    // Called after the listener is connected, so a "complete" raised during this call is still
    // heard.
    popup->initInstance(imagePath);
    return popup;
}

}  // namespace velmar
