#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class SlotGame;
class ApplicationModel;
class SlotModel;

// The mediator of the slot module's root: builds the slot screen when registered
// and turns the buses' events into the root's overlays and redraws.
class SlotGameMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    SlotGame& slotGame() const;
    void updateRating();
    void updateExp();

    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<SlotModel> slotModel_;
};

}  // namespace velmar
