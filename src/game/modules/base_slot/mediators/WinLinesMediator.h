#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class WinLines;

// Hides the pay lines when a spin starts, shows the lines in play after a
// line-count change and each winning line during the show.
class WinLinesMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    WinLines& lines() const;
    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
