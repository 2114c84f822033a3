#include <string>

#include "ApplicationMain.h"
#include "platform/host/Run.h"
#include "platform/movie/SlotDemo.h"

int main(int argc, char** argv) {
    // "--demo slot[:name]": a slot machine from the generated art, in place of the game.
    if (std::string slot = vp::takeDemoOption(argc, argv); !slot.empty())
        return vp::runMain(argc, argv, [slot](vp::Stage& stage) -> vp::DisplayObjectPtr {
            const auto dir = vp::executableDir();
            return vp::buildSlotDemo(dir / "package", dir / "assets", slot, stage.stageWidth(), stage.stageHeight());
        });
    return vp::runMain(argc, argv, [](vp::Stage& stage) { return velmar::makeDocumentRoot(stage); });
}
