#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"

namespace velmar {

// The application's button around a drawn clip. The clip stays where it was
// drawn; the owner keeps the button beside it. The optional layers "btnOver"
// (highlight while pressed and while blinking), "btnActive" and "btnInactive"
// cross-fade over 0.2 s when the button is enabled or disabled. A disabled clip
// takes no pointer input, so clicks reach the listener only while enabled.
// The button disposes of itself when its clip leaves the stage.
class TwinButton {
public:
    static constexpr double kFadeSeconds = 0.2;
    static constexpr double kBlinkSeconds = 0.5;

    explicit TwinButton(std::shared_ptr<vp::DisplayObjectContainer> base, bool enabled = true);
    ~TwinButton();
    TwinButton(const TwinButton&) = delete;
    TwinButton& operator=(const TwinButton&) = delete;

    // Makes `listener` the button's one click listener, whatever `type` says: a
    // later listener takes the place of the one before.
    void addEventListener(const std::string& type, std::function<void(vp::Event&)> listener);

    bool enabled() const { return enabled_; }
    // Runs the cross-fade again even when the value does not change.
    void setEnabled(bool value);
    void setVisible(bool value);
    // The clip; nullptr after disposal.
    const std::shared_ptr<vp::DisplayObjectContainer>& base() const { return base_; }
    template <class T>
    std::shared_ptr<T> baseAs() const {
        return std::dynamic_pointer_cast<T>(base_);
    }

    // The attention blink of the highlight, one on-off cycle per second.
    void startFade();
    void stopFade();
    bool isFading() const { return isFading_; }
    bool isPressed() const { return isBtnOver_; }

    void destroy();
    bool disposed() const { return !base_; }

private:
    void fadeLayer(const char* layer, double alpha);
    void onPress();
    void onRelease();
    void blinkStep();

    std::shared_ptr<vp::DisplayObjectContainer> base_;
    bool enabled_ = true;
    bool isFading_ = false;
    bool isOverVisible_ = false;
    bool isBtnOver_ = false;
    vp::ConnectionBag connections_;  // removal, press listeners
    vp::ScopedConnection click_;
    vp::ConnectionBag pressConnections_;  // pointer leaving, release
    vp::TaskScope blink_;
    vp::TaskScope fades_;
};

}  // namespace velmar
