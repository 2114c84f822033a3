#pragma once

#include "platform/host/Run.h"

namespace velmar {

// The game as the desktop host runs it: its name, window title, its own
// command-line option ("--demo") and its document root.
vp::HostApp makeDesktopApp();

}  // namespace velmar
