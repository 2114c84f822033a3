#include "view/components/LobbyPopups.h"

#include "framework/managers/PopupManager.h"
#include "model/vo/QuestVO.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/EventDispatcher.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"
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

LobbyPopups::PopupPtr LobbyPopups::showCoinShop() {
    auto popup = std::make_shared<BuyCoinsPopup>();
    PopupManager::showPopup(popup);
    return popup;
}

LobbyPopups::PopupPtr LobbyPopups::makeShortCoinOffer(vp::EventDispatcher&) {
    auto popup = std::make_shared<ShortBuyCoinsPopupMobile>();
    popup->initInstance();
    return popup;
}

void LobbyPopups::show(const PopupPtr& popup) {
    if (popup) PopupManager::showPopup(popup);
}

LobbyPopups::PopupPtr LobbyPopups::showSendGift() { return shown("Send free coins to your friends soon."); }

LobbyPopups::PopupPtr LobbyPopups::showQuest(const std::shared_ptr<QuestVO>& quest) {
    if (!quest) return nullptr;
    std::string text = "Your quest: " + std::to_string(quest->progress) + " of " + std::to_string(quest->aim) + ". ";
    text += quest->isComplete ? "Complete!" : "Time left: " + QuestIcon::getTimeLeft(*quest) + ".";
    return shown(text);
}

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
