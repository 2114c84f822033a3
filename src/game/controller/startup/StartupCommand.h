#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class DisplayObjectContainer;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class ServerDataService;

// Runs once at the end of the main context's start-up: its injection makes the
// application model and the game-server client; it adds the application view.
class StartupCommand : public vp::Command {
public:
    void inject(vp::Injector& injector);
    void execute() override;

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;

private:
    std::shared_ptr<vp::DisplayObjectContainer> root_;
};

}  // namespace velmar
