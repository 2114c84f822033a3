#pragma once

#include <memory>

#include "platform/mvc/Context.h"

namespace velmar {

class SpinResultController;

// The context of one open slot machine, on a child of the main injector: the slot
// model, the slot screen's view-to-mediator mappings, the spin, bonus and
// double-up commands and the spin-result sequencer.
class SlotGameContext : public vp::Context {
public:
    using vp::Context::Context;
    ~SlotGameContext() override;

    void startup() override;
    void dispose() override;

    const std::shared_ptr<SpinResultController>& spinResultController() const { return spinResultController_; }

private:
    void mapViews();
    void mapCommands();

    std::shared_ptr<SpinResultController> spinResultController_;
};

}  // namespace velmar
