#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// "PageEvent.CHANGE_PAGE": the event's page becomes the model's current page.
class ChangePageCommand : public vp::Command {
public:
    void inject(vp::Injector& in);
    void execute() override;

private:
    std::shared_ptr<ApplicationModel> model_;
};

}  // namespace velmar
