#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class DisplayObjectContainer;
}

namespace velmar {

// Puts up or takes away the full-screen request blockers on the stage. The
// blockers named "appRequestBlocker" are the only record of the lock: nothing
// is counted, an unlock without a blocker does nothing.
class LockAppCommand : public vp::Command {
public:
    static constexpr const char* BLOCKER_NAME = "appRequestBlocker";

    void inject(vp::Injector& in);
    void execute() override;

    // The stage the blockers go on when set (tests); otherwise the context view's.
    static void setStage(vp::DisplayObjectContainer* stage);
    static int blockerCount(const vp::DisplayObjectContainer& stage);

private:
    vp::DisplayObjectContainer* currentStage() const;
    // The context view, whose stage takes the blockers.
    std::weak_ptr<vp::DisplayObjectContainer> view_;
};

}  // namespace velmar
