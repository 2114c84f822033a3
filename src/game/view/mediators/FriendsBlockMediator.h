#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;
class FBService;
class FriendsBlock;

// Fills the friends strip on every friends update, opens the invite dialog and the
// leaderboard (the guest login prompt for a guest).
class FriendsBlockMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    FriendsBlock& strip() const;
    void onFriendsUpdated(vp::Event& e);
    void onLeaderboard(vp::Event& e);

    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<FBService> fbService;
};

}  // namespace velmar
