#pragma once

#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/host/Run.h"
#include "platform/media/Image.h"
#include "platform/render/FrameRenderer.h"

namespace vp {

// A host without a window for tests: a virtual clock (ManualLoop) that the test
// advances, input at stage coordinates, and frames rendered on demand.
class HeadlessHost {
public:
    explicit HeadlessHost(int windowWidth = Stage::kAuthoredWidth, int windowHeight = Stage::kAuthoredHeight);
    ~HeadlessHost();

    // Starts the application on the stage as the windowed host does: the root, then
    // the launch activation. Until then the stage is inactive.
    DisplayObjectPtr launch(const RootFactory& makeRoot) { return launchRoot(*stage_, makeRoot); }

    ManualLoop& loop() { return loop_; }
    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    InputRouter& input() { return input_; }

    // Brings the frame up to date with the stage as the window would show it now
    // (redrawing what changed since the last render).
    const Image& render();
    const Image& frame() const { return frame_; }
    FrameRenderer& renderer() { return renderer_; }

    void click(double x, double y) {
        input_.pointerDown(x, y);
        input_.pointerUp(x, y);
    }
    void key(int keyCode) {
        input_.keyDown(keyCode);
        input_.keyUp(keyCode);
    }
    void resizeWindow(int w, int h) { stage_->setWindowSize(w, h); }
    // How many times the back key's default ("leave the game") ran.
    int leaveRequests() const { return leaveRequests_; }

private:
    ManualLoop loop_;
    StagePtr stage_;
    InputRouter input_;
    Image frame_;
    FrameRenderer renderer_;
    int leaveRequests_ = 0;
};

}  // namespace vp
