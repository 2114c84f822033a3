#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class ModuleBus;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class SlotModel;
class ServerDataService;

// "SlotEvent.BONUS_CARD_SELECT" (slot context bus): asks the server for "bonus"
// with the pick the bonus game stored in the slot model, and stays until
// "SlotEvent.BONUS_GAME_RESULT", which it hands to the slot model to book. It
// belongs to the slot's context: closing the slot lets go of it.
class StartBonusGameCommand : public vp::Command {
public:
    void inject(vp::Injector& injector);
    void execute() override;

private:
    void onResult(vp::Event& e);

    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<SlotModel> slotModel_;
    std::shared_ptr<ServerDataService> dataService_;
    std::shared_ptr<vp::ModuleBus> moduleBus_;
};

}  // namespace velmar
