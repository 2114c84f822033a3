#pragma once

#include <functional>
#include <utility>

#include "VelmarSlotsAndroidPlay.h"
#include "support/game/RootFlow.h"

namespace vt {

// The device build's own root against a stand-in server of the test's options, with
// pointer input and every request recorded, started as a guest up to the lobby.
struct DeviceFlow : RootFlow<velmar::VelmarSlotsAndroidPlay> {
    // `onRoot` runs on the root's injector as soon as the root is made.
    void startGame(velmar::devserver::DevServerOptions options, const std::function<void(vp::Injector&)>& onRoot = {}) {
        startRoot(std::move(options), onRoot);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pump([&] { return count("startSession") > 0; }));
        ASSERT_TRUE(settle());
        loop.advance(0.5);
    }
};

}  // namespace vt
