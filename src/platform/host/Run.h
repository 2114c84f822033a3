#pragma once

#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/host/HostOptions.h"

namespace vp {

// Makes the document root once the stage exists; the root is added to the stage.
using RootFactory = std::function<DisplayObjectPtr(Stage&)>;

// Runs the application: a resizable SDL window (or, with --headless, none),
// frames on the real clock at the scheduler's frame rate, input mapped to the
// stage, a clean quit on close, after --seconds, or by the back key's default.
// Returns the process exit code.
int runHost(const HostOptions& options, const RootFactory& makeRoot);

// Parses the command line and runs; without a factory shows the splash scene.
int runMain(int argc, char** argv, const RootFactory& makeRoot = nullptr);

}  // namespace vp
