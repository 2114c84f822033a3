#pragma once

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class SlotGame;

// The mediator of the slot module's root: builds the slot screen when registered
// and turns the buses' events into the root's overlays and redraws.
class SlotGameMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    SlotGame& slotGame() const;
};

}  // namespace velmar
