#include "view/components/LobbyPopups.h"

#include "framework/managers/PopupManager.h"
#include "platform/core/EventDispatcher.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

namespace {

std::shared_ptr<SmallPopup> message(const std::string& text) {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, vp::Json{{"message", text}});
    return popup;
}

LobbyPopups::PopupPtr shown(const std::string& text) {
    auto popup = message(text);
    PopupManager::showPopup(popup);
    return popup;
}

}  // namespace

LobbyPopups::PopupPtr LobbyPopups::showGuestPrompt() {
    return shown("Log in with Facebook to play with your friends, send gifts and climb the leaderboard.");
}

LobbyPopups::PopupPtr LobbyPopups::showAchievements() { return shown("Your achievements are on their way."); }

LobbyPopups::PopupPtr LobbyPopups::showCollectGifts() { return shown("Your gifts are on their way."); }

LobbyPopups::PopupPtr LobbyPopups::showLeaderboard() { return shown("The leaderboard is on its way."); }

LobbyPopups::PopupPtr LobbyPopups::showCoinShop() { return shown("The coin shop is opening soon."); }

LobbyPopups::PopupPtr LobbyPopups::makeShortCoinOffer() {
    return message("Reach the slot's level to unlock it, or come back for a coin offer soon.");
}

void LobbyPopups::show(const PopupPtr& popup) {
    if (popup) PopupManager::showPopup(popup);
}

LobbyPopups::PopupPtr LobbyPopups::showSendGift() { return shown("Send free coins to your friends soon."); }

LobbyPopups::PopupPtr LobbyPopups::queueScratchCard(std::function<void(bool)> onClose) {
    auto popup = shown("A scratch card is waiting for you.");
    if (onClose) {
        auto once = std::make_shared<vp::ScopedConnection>();
        *once = popup->addEventListener("close", [onClose, once](vp::Event&) {
            once->disconnect();
            onClose(false);
        });
    }
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::queueChipsSale() { return shown("Coins are on sale in the shop."); }

LobbyPopups::PopupPtr LobbyPopups::queueInfoMessage(const std::string&) { return shown("News from Velmar Slots."); }

}  // namespace velmar
