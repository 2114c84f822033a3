/*
 * Describes the game to the desktop host and decides which root it shows. The option handler and
 * makeRoot share one string, so the option has to be handled before the root is made. An empty
 * string means the normal game; otherwise it names the splash or a slot folder.
 */
#include "DesktopApp.h"

#include <memory>
#include <string>

#include "ApplicationMain.h"
#include "SplashScene.h"
#include "demo/SlotDemo.h"
#include "platform/io/Files.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/GameSettings.h"

namespace velmar {

namespace {

// The scene a "--demo" value names ("splash", or the slot's folder), or "" for none.
std::string demoScene(const std::string& value) {
    if (value == "splash") return "splash";
    if (value == "slot") return "slotfruit";
    // "slot:" is five characters long, so a value of exactly that size has no name and is refused.
    // "slot:fruit7" gives "fruit7", while "slot:../x" fails the character check below.
    if (value.rfind("slot:", 0) != 0 || value.size() == 5) return {};
    const std::string slot = value.substr(5);
    // A folder name under the asset root, nothing more.
    for (char c : slot)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    return slot;
}

}  // namespace

vp::HostApp makeDesktopApp() {
    auto demo = std::make_shared<std::string>();
    vp::HostApp app;
    app.program = GameSettings::kProgramName;
    app.title = GameSettings::kWindowTitle;
    app.options.push_back({"--demo", "splash|slot[:NAME]",
                           "show the splash scene, or a slot machine playing by itself on the generated art "
                           "(NAME: the slot's folder, lower-case letters and digits; slotfruit by default)",
                           [demo](const std::string& value) -> std::string {
                               *demo = demoScene(value);
                               return demo->empty() ? "expected splash, slot or slot:NAME" : "";
                           }});
    app.makeRoot = [demo](vp::Stage& stage) -> vp::DisplayObjectPtr {
        // The splash is drawn in code and returns before the clip library is loaded; the slot demo
        // and the real game both come after that load.
        if (*demo == "splash") return makeSplashScene(stage);
        // The drawn clip classes ("mcSmallPopup", ...) and the application's sounds.
        vp::ClipLibrary::instance().loadFile(vp::files::packageDir() / "library.vsm");
        if (!demo->empty())
            return buildSlotDemo(stage, vp::files::packageDir(), vp::files::executableDir() / "assets", *demo);
        return makeDocumentRoot(stage);
    };
    return app;
}

}  // namespace velmar
