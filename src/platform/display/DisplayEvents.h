#pragma once

namespace vp {

// Type texts of the display list's events. The life-cycle events do not bubble:
// every object of a subtree that joins or leaves the stage gets its own.
struct DisplayEvents {
    static constexpr const char* ADDED = "added";                      // to a parent
    static constexpr const char* REMOVED = "removed";                  // from a parent
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
};

}  // namespace vp
