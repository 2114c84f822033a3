#include <string>

#include "ApplicationMain.h"
#include "demo/SlotDemo.h"
#include "platform/host/Run.h"
#include "platform/io/Files.h"
#include "platform/movie/ClipLibrary.h"

int main(int argc, char** argv) {
    // "--demo slot[:name]": a slot machine playing by itself on the generated art, without a server.
    const std::string slot = velmar::takeDemoOption(argc, argv);
    // The drawn clip classes ("mcSmallPopup", ...) and the application's sounds.
    vp::ClipLibrary::instance().loadFile(vp::files::packageDir() / "library.vsm");
    if (!slot.empty())
        return vp::runMain(argc, argv, [slot](vp::Stage& stage) -> vp::DisplayObjectPtr {
            return velmar::buildSlotDemo(stage, vp::files::packageDir(), vp::files::executableDir() / "assets", slot);
        });
    return vp::runMain(argc, argv, [](vp::Stage& stage) { return velmar::makeDocumentRoot(stage); });
}
