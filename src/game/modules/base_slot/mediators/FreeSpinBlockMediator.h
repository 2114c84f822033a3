#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class FreeSpinsBlock;
class SlotModel;

// Counts the free spins down on each spin, runs the intro when the sequencer
// reaches the free spins, and passes the block's events to the module bus.
class FreeSpinBlockMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    FreeSpinsBlock& block() const;
    std::shared_ptr<SlotModel> slotModel;
};

}  // namespace velmar
