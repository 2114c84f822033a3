#include <string>

#include "ApplicationMain.h"
#include "platform/host/Run.h"
#include "platform/io/Files.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/movie/SlotDemo.h"

int main(int argc, char** argv) {
    // "--demo slot[:name]": a slot machine from the generated art, in place of the game.
    if (std::string slot = vp::takeDemoOption(argc, argv); !slot.empty())
        return vp::runMain(argc, argv, [slot](vp::Stage& stage) -> vp::DisplayObjectPtr {
            return vp::buildSlotDemo(vp::files::packageDir(), vp::executableDir() / "assets", slot, stage.stageWidth(),
                                     stage.stageHeight());
        });
    // The drawn clip classes ("mcSmallPopup", ...) and the application's sounds.
    vp::ClipLibrary::instance().loadFile(vp::files::packageDir() / "library.vsm");
    return vp::runMain(argc, argv, [](vp::Stage& stage) { return velmar::makeDocumentRoot(stage); });
}
