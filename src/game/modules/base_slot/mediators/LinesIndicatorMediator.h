#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class LinesIndicator;

// Lays the line bars out for the open slot and follows each line-count change.
class LinesIndicatorMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    LinesIndicator& indicator() const;
    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
