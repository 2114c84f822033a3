#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"

namespace vp {
class Injector;
class Stage;
}  // namespace vp

namespace velmar {

// How the stage is scaled on the device, and the area that covers the whole
// screen (the lockers fill it, also in the letterbox). The stage's "resize"
// events are sent again on the main context bus.
class AppResizeModel {
public:
    // The covering area and the scale policy chosen for a screen and a stage.
    struct Policy {
        bool uniformFit = false;  // scale everything to fit, anchored top-centre; else no scale, top-left
        double maxWidth = 0;
        double maxHeight = 0;
        double shiftX = 0;
        double shiftY = 0;
    };
    // `stageAfterFit` is the stage's size as it reports it once uniform fitting is on.
    static Policy choosePolicy(double screenWidth, double screenHeight, double stageHeight, double stageAfterFitWidth,
                               double stageAfterFitHeight);

    AppResizeModel() = default;
    explicit AppResizeModel(std::shared_ptr<vp::EventDispatcher> bus) : bus_(std::move(bus)) {}
    ~AppResizeModel();
    void inject(vp::Injector& injector);

    // The instance made at start-up, for views that are not injected.
    static AppResizeModel* instance();

    // Keeps the stage, applies the size policy once and relays its resizes.
    void init(const std::shared_ptr<vp::Stage>& stage);

    double getMaxWidth() const { return policy_.maxWidth; }
    double getMaxHeight() const { return policy_.maxHeight; }
    double getShiftX() const { return policy_.shiftX; }
    double getShiftY() const { return policy_.shiftY; }
    bool uniformFit() const { return policy_.uniformFit; }
    // The stage's current size.
    int stageWidth() const;
    int stageHeight() const;
    vp::Stage* stage() const { return stage_.lock().get(); }

private:
    void relayResizes(const std::shared_ptr<vp::Stage>& stage);

    std::shared_ptr<vp::EventDispatcher> bus_;
    std::weak_ptr<vp::Stage> stage_;
    Policy policy_;
    vp::ScopedConnection resize_;
};

}  // namespace velmar
