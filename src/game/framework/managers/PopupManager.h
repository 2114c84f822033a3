#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"

namespace velmar {

// A popup that shifts itself after being centred: its point is added to the place.
class PopupPosition {
public:
    virtual ~PopupPosition() = default;
    virtual std::optional<vp::Point> position() const = 0;
};

// A popup whose fit size is not its own bounds at scale 1 (the dialog frame).
class PopupFitSize {
public:
    virtual ~PopupFitSize() = default;
    virtual vp::Point fitSize() const = 0;  // width, height at scale 1
};

// The only way the application shows a popup: one popup layer above the
// application view, a stack of popups of which only the newest shows, one locker
// under it, 0.3 s fades, popups shrunk to fit the stage and never enlarged, and an
// optional automatic close. A popup asks to be closed by dispatching "close" on itself.
// The layer hides a popup that a newer one covers and shows it again when it is the
// top once more; a popup that is hidden when shown (it waits for its content) stays
// hidden until it asks to be seen with revealPopup.
class PopupManager {
public:
    static constexpr double FADE_TIME = 0.3;
    using LockerClass = std::function<vp::DisplayObjectPtr()>;

    // Adds the popup layer to `host`. Must run before any other operation.
    static void registerContext(vp::DisplayObjectContainer& host, LockerClass lockerClass = {});
    // Throws std::logic_error before registerContext.
    static void showPopup(const vp::DisplayObjectPtr& popup, bool lockApp = true, double autoCloseTime = 0);
    // Shows the popup that `make` builds `delay` seconds from now; nothing once the
    // manager has been reset. For notices that outlive whoever asked for them.
    static void showPopupLater(double delay, std::function<vp::DisplayObjectPtr()> make, bool lockApp = true);
    static void closePopup(const vp::DisplayObjectPtr& popup, double fadeOutTime = FADE_TIME);
    static void closeLastPopup();
    static void closeAllPopups();
    // A popup that hid itself asks to be seen: at once when it is the top (or not on
    // the stack), otherwise when the popups above it have gone. The layer never shows
    // a popup that hid itself on its own.
    static void revealPopup(vp::DisplayObject& popup);
    // The top popup, or nullptr.
    static vp::DisplayObjectPtr getLastPopup();

    // Scales the popup down (never up) to fit the stage and centres it by its fit size.
    static void resizePopup(vp::DisplayObject& popup, double stageWidth, double stageHeight);

    // For tests and diagnostics.
    static std::shared_ptr<vp::DisplayObjectContainer> layer();
    static vp::DisplayObjectPtr locker();
    static std::size_t popupCount();
    // Forgets everything (the layer is taken out of its host).
    static void reset();
};

}  // namespace velmar
