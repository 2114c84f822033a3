#include "services/PopupQueryService.h"

#include "framework/managers/PopupManager.h"

namespace velmar {

void PopupQueryService::addPopup(const vp::DisplayObjectPtr& popupMC) {
    if (!popupMC) return;
    _popupQuery.push_back(popupMC);
    checkNextChain();
}

bool PopupQueryService::checkNextChain() {
    if (_isPopupOpened || _popupQuery.empty()) return false;
    vp::DisplayObjectPtr popup = _popupQuery.front();
    _popupQuery.pop_front();
    // Added before the manager's own listener, so the next popup is on top before
    // the manager takes the closing one away (at once, the locker staying).
    openClose_ = popup->addEventListener("close", [this](vp::Event&) { popupCloseHandler(); });
    _isPopupOpened = true;
    PopupManager::showPopup(popup);
    return true;
}

void PopupQueryService::popupCloseHandler() {
    openClose_ = {};
    _isPopupOpened = false;
    checkNextChain();
}

}  // namespace velmar
