#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/host/HostOptions.h"

namespace vp {

// Makes the document root once the stage exists; the root is added to the stage.
using RootFactory = std::function<DisplayObjectPtr(Stage&)>;

// What the application tells the host about itself.
struct HostApp {
    std::string program = "app";     // its name in messages and in the usage
    std::string title;               // the window's title
    std::vector<AppOption> options;  // its own command-line options
    RootFactory makeRoot;            // its document root
};

// Makes the document root, puts it on the stage and then reports the launch
// activation, which only a root already on the stage can hear. Both hosts start so.
DisplayObjectPtr launchRoot(Stage& stage, const RootFactory& makeRoot);

// Runs the application: a resizable SDL window (or, with --headless, none),
// frames on the real clock at the scheduler's frame rate, input mapped to the
// stage, the stage's full-screen switch, a clean quit when the window is closed
// or destroyed, after --seconds, or by the back key's default. Without a display
// it says so on the standard error and fails. Returns the process exit code.
int runHost(const HostOptions& options, const RootFactory& makeRoot, const std::string& title = {});

// Parses the command line and runs: --help prints every option and gives 0; a bad
// command line prints what is wrong and the usage and gives 2.
int runMain(int argc, char** argv, const HostApp& app);

}  // namespace vp
