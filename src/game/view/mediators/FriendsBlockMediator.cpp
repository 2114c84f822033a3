/*
 * Connects the friends strip to the model and the services. A friends update on the context bus
 * refills the strip, an invite request opens the service's dialog, and a leaderboard request opens
 * a popup and travels on to the module bus. The handlers use the injected objects without a null
 * check, so inject has to run before onRegister.
 */
#include "view/mediators/FriendsBlockMediator.h"

#include "events/ModelEvent.h"
#include "events/ViewEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/FBService.h"
#include "services/ServerDataService.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/elements/FriendsBlock.h"

namespace velmar {

void FriendsBlockMediator::inject(vp::Injector& injector) {
    mainModel = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    fbService = injector.get<FBService>();
}

FriendsBlock& FriendsBlockMediator::strip() const { return view<FriendsBlock>(); }

void FriendsBlockMediator::onRegister() {
    listen(bus(), ModelEvent::MODEL_FRIENDS_UPDATED, this, &FriendsBlockMediator::onFriendsUpdated);
    listen(strip(), ViewEvent::FRIEND_INVITE_REQUEST, [this](vp::Event&) { fbService->showFriendInviteDialog(); });
    listen(strip(), SlotEvent::LEADERBOARD_DATA_REQUEST, this, &FriendsBlockMediator::onLeaderboard);
}

void FriendsBlockMediator::onRemove() { strip().destroy(); }

void FriendsBlockMediator::onFriendsUpdated(vp::Event&) {
    const UserVO& user = *mainModel->currentUser;
    // An id above zero names an achievement to fetch, and zero asks for nothing.
    if (user.hasFriendsAchievment > 0) dataService->getAchievmentById(user.hasFriendsAchievment);
    // Without a social profile the strip still gets userFriends, paired with this empty list.
    static const std::vector<std::shared_ptr<FriendVO>> none;
    strip().initInstance(user.userFriends, user.socialProfile ? user.socialProfile->fbFriends : none, mainModel->isDemoUser);
}

void FriendsBlockMediator::onLeaderboard(vp::Event& e) {
    if (mainModel->isDemoUser) {
        LobbyPopups::showGuestPrompt();
        return;
    }
    // A guest has already returned, so only a logged-in user's request reaches LobbyMediator,
    // which asks for the data.
    LobbyPopups::showLeaderboard();
    dispatchToModules(e);
}

}  // namespace velmar
