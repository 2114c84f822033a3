/*
 * Offers one row for each supported offer wall and remembers which service belongs to which row.
 * inject gathers the candidates, onRegister builds the rows, and a click opens the matching
 * service and sets needUpdate, which onRemove reads.
 */
#include "view/slots/popups/mediators/FreeCoinsOffersPopupMediator.h"

#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ISupersonicAdsService.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "services/virtualmoney/ITrialPayService.h"
#include "view/slots/popups/FreeCoinsOffersPopup.h"

namespace velmar {

namespace {
// Gives null when T is not mapped, so inject can list every wall and onRegister skips the gaps.
template <class T>
std::shared_ptr<IVirtualMoneyService> wall(vp::Injector& in) {
    if (!in.hasMapping<T>()) return nullptr;
    return in.get<T>();
}
}  // namespace

void FreeCoinsOffersPopupMediator::inject(vp::Injector& in) {
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    services = {{wall<ITapJoyMoneyService>(in), "Tapjoy"},
                {wall<ITrialPayService>(in), "TrialPay"},
                {wall<ISupersonicAdsService>(in), "SupersonicAds"}};
}

void FreeCoinsOffersPopupMediator::onRegister() {
    auto& popup = view<FreeCoinsOffersPopup>();
    bool first = true;
    for (const auto& [service, name] : services) {
        if (!service || !service->isSupported()) continue;
        // first marks the first row added, not the first candidate: with Tapjoy unsupported,
        // TrialPay gets it.
        auto row = popup.addItem(name, first);
        first = false;
        btnsToServices[row.get()] = service;
        // The raw pointer is only a map key; capturing the shared pointer would make the row's own
        // listener keep the row alive.
        const vp::DisplayObject* key = row.get();
        listen(*row, "click", [this, key](vp::Event&) {
            auto it = btnsToServices.find(key);
            // Support is asked again at the click, as it may have changed since the row was built.
            if (it == btnsToServices.end() || !it->second->isSupported()) return;
            it->second->showOffers();
            needUpdate = true;
        });
    }
    popup.addInfoItem();
}

// The popup's "close" takes it off the stage at once, before this mediator could
// hear the event: a closed popup leaving the stage is that close.
void FreeCoinsOffersPopupMediator::onRemove() {
    auto popup = std::dynamic_pointer_cast<FreeCoinsOffersPopup>(viewPtr());
    if (!popup || !popup->closed() || !needUpdate) return;
    if (dataService && model && model->currentUser) dataService->getUserInfo(model->currentUser->uid);
}

}  // namespace velmar
