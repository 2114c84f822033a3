#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class Lobby;
class ApplicationModel;
class ServerDataService;
class IAdvertService;
class IPushesNotificationService;

// The lobby's request hub: the money machine's collect, the leaderboard, the
// achievements and gift lists, the gift popups' send, collect and discard and the
// quest badge's request for fresh data become game-server requests here.
class LobbyMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    Lobby& lobby() const;
    void onMoneyMachineCollect(vp::Event& e);
    void onQuestNeedUpdate(vp::Event& e);

    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<IAdvertService> advertService;
    std::shared_ptr<IPushesNotificationService> pushNotificationService;
    // The badge-driven "questInfo" still queued or in flight: at most one at a time.
    std::uint64_t questTicket_ = 0;
};

}  // namespace velmar
