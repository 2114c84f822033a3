/*
 * Registers which mediator class serves which view class, so that views can be created elsewhere
 * without naming their mediators. The constructor of the chosen build class runs mapAll(), which
 * first calls the virtual platformSpecific() for the rows that differ by build and then adds the
 * rows shared by both. The same virtual step binds a ShortCoinOffer value, which ties the code
 * that opens the short shop to the popup class of that build. Everything happens during
 * construction, through the two references stored by the base class, so the injector and the
 * mediator map must outlive the object.
 */
#include "controller/startup/PrepareViews.h"

#include "modules/base_slot/mediators/QuestIconMediator.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/components/PagesContainer.h"
#include "view/components/pages/SlotFruitVelMar.h"
#include "view/components/LobbyPopups.h"
#include "view/components/TopPanel.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/mediators/ApplicationMediatorMobile.h"
#include "view/mediators/FriendsBlockMediator.h"
#include "view/mediators/LobbyMediator.h"
#include "view/mediators/MiddleBarLobbyMediator.h"
#include "view/mediators/MoneyIconMediator.h"
#include "view/mediators/MoneyMachineMediator.h"
#include "view/mediators/PagesContainerMediator.h"
#include "view/mediators/SlotFruitVelMarMediator.h"
#include "view/mediators/SlotSelectorMediator.h"
#include "view/mediators/TopPanelMediator.h"
#include "view/slots/elements/FriendsBlock.h"
#include "view/slots/elements/MiddleBarLobby.h"
#include "view/slots/elements/MoneyIcon.h"
#include "view/slots/elements/MoneyMachine.h"
#include "view/slots/elements/SlotSelector.h"
#include "view/slots/popups/AchievmentPopup.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/CollectGiftsPopup.h"
#include "view/slots/popups/LeaderboardPopup.h"
#include "view/slots/popups/FreeCoinsOffersPopup.h"
#include "view/slots/popups/NewLevelPopup.h"
#include "view/slots/popups/NewStarPopup.h"
#include "view/slots/popups/QuestPopup.h"
#include "view/slots/popups/SendGiftPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"
#include "view/slots/popups/elements/DemoLoginPopupContent.h"
#include "view/slots/popups/elements/LoginPopupContent.h"
#include "view/slots/popups/elements/ScratchCard.h"
#include "view/slots/popups/mediators/AchievmentPopupMediator.h"
#include "view/slots/popups/mediators/BuyCoinsPopupMediator.h"
#include "view/slots/popups/mediators/CollectGiftsPopupMediator.h"
#include "view/slots/popups/mediators/DemoLoginPopupContentMediator.h"
#include "view/slots/popups/mediators/LeaderboardPopupMediator.h"
#include "view/slots/popups/mediators/LoginPopupContentMediator.h"
#include "view/slots/popups/mediators/FreeCoinsOffersPopupMediator.h"
#include "view/slots/popups/mediators/NewLevelPopupMediator.h"
#include "view/slots/popups/mediators/NewStarPopupMediator.h"
#include "view/slots/popups/mediators/QuestPopupMediator.h"
#include "view/slots/popups/mediators/ScratchCardMediator.h"
#include "view/slots/popups/mediators/SendGiftPopupMediator.h"
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediator.h"
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediatorMobile.h"
#include "view/slots/popups/mediators/SmallPopupMediator.h"
#include "view/slots/popups/mediators/SmallPopupMediatorMobile.h"
#include "view/slots/popups/mediators/SpecialOfferPopupMediator.h"

namespace velmar {

// The web path. While this constructor runs, the object is still a plain PrepareViews, so the
// virtual call inside mapAll() reaches the web version of platformSpecific(). A derived class that
// came through here would get the web rows as well, which is why it uses the Deferred constructor
// instead.
PrepareViews::PrepareViews(vp::Injector& injector, vp::MediatorMap& mediatorMap,
                           const std::shared_ptr<vp::DisplayObjectContainer>&)
    : injector_(injector), mediatorMap_(mediatorMap) {
    mapAll();
}

// Must be called once per build object, from the constructor of the class whose platformSpecific()
// is wanted. A row added here applies to both builds; a view whose mediator depends on the build
// belongs in both versions of platformSpecific().
void PrepareViews::mapAll() {
    platformSpecific(mediatorMap_);
    mediatorMap_.mapView<SlotFruitVelMar, SlotFruitVelMarMediator>();
    mediatorMap_.mapView<PagesContainer, PagesContainerMediator>();
    // The rows of the popups join these as their views are built. The quest
    // badge's mapping also serves the badge inside an open slot.
    mediatorMap_.mapView<TopPanel, TopPanelMediator>();
    mediatorMap_.mapView<Lobby, LobbyMediator>();
    mediatorMap_.mapView<SlotSelector, SlotSelectorMediator>();
    mediatorMap_.mapView<MoneyMachine, MoneyMachineMediator>();
    mediatorMap_.mapView<MiddleBarLobby, MiddleBarLobbyMediator>();
    mediatorMap_.mapView<FriendsBlock, FriendsBlockMediator>();
    mediatorMap_.mapView<MoneyIcon, MoneyIconMediator>();
    mediatorMap_.mapView<NewLevelPopup, NewLevelPopupMediator>();
    mediatorMap_.mapView<NewStarPopup, NewStarPopupMediator>();
    mediatorMap_.mapView<QuestIcon, QuestIconMediator>();
    mediatorMap_.mapView<BuyCoinsPopup, BuyCoinsPopupMediator>();
    mediatorMap_.mapView<SpecialOfferPopup, SpecialOfferPopupMediator>();
    mediatorMap_.mapView<AchievmentPopup, AchievmentPopupMediator>();
    mediatorMap_.mapView<QuestPopup, QuestPopupMediator>();
    mediatorMap_.mapView<ScratchCard, ScratchCardMediator>();
    mediatorMap_.mapView<SendGiftPopup, SendGiftPopupMediator>();
    mediatorMap_.mapView<CollectGiftsPopup, CollectGiftsPopupMediator>();
    mediatorMap_.mapView<LeaderboardPopup, LeaderboardPopupMediator>();
    // The two login contents are distinct view types with their own mediators, so each needs its
    // own row.
    mediatorMap_.mapView<LoginPopupContent, LoginPopupContentMediator>();
    mediatorMap_.mapView<DemoLoginPopupContent, DemoLoginPopupContentMediator>();
    mediatorMap_.mapView<FreeCoinsOffersPopup, FreeCoinsOffersPopupMediator>();
}

// The web build: ApplicationView, the short shop and SmallPopup get their web
// mediators; the short shop of three tiles is its offer, also at start-up.
void PrepareViews::platformSpecific(vp::MediatorMap& map) {
    map.mapView<ApplicationView, ApplicationMediator>();
    // This row and the offer bound below must name the same popup class, since the mapping is made
    // by view type.
    map.mapView<ShortBuyCoinsPopup, ShortBuyCoinsPopupMediator>();
    map.mapView<SmallPopup, SmallPopupMediator>();
    // Bound as a ready-made value, so openers can ask the injector for ShortCoinOffer without
    // knowing which popup class the build uses.
    injector_.mapValue(std::make_shared<ShortCoinOffer>(ShortCoinOffer::of<ShortBuyCoinsPopup>(true)));
}

// The Deferred tag picks the base constructor that only stores the two references and maps
// nothing. Without it the web rows would be mapped first and the Android rows added after them.
PrepareViewsMobile::PrepareViewsMobile(vp::Injector& injector, vp::MediatorMap& mediatorMap,
                                       const std::shared_ptr<vp::DisplayObjectContainer>&)
    : PrepareViews(Deferred{}, injector, mediatorMap) {
    // By now the base part is complete and the object counts as a PrepareViewsMobile, so mapAll()
    // dispatches to the override below and then adds the shared rows.
    mapAll();
}

// The Android build: ApplicationView, the short shop and SmallPopup get their mobile mediators.
void PrepareViewsMobile::platformSpecific(vp::MediatorMap& map) {
    map.mapView<ApplicationView, ApplicationMediatorMobile>();
    // Both the view and the mediator differ from the web build here, whereas ApplicationView and
    // SmallPopup keep their view class and change only the mediator.
    map.mapView<ShortBuyCoinsPopupMobile, ShortBuyCoinsPopupMediatorMobile>();
    map.mapView<SmallPopup, SmallPopupMediatorMobile>();
    // Same key as in the web build, but with the mobile popup class and the flag set to false.
    injector_.mapValue(std::make_shared<ShortCoinOffer>(ShortCoinOffer::of<ShortBuyCoinsPopupMobile>(false)));
}

}  // namespace velmar
