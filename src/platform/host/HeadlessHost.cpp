#include "platform/host/HeadlessHost.h"

#include "platform/render/Renderer.h"

namespace vp {

HeadlessHost::HeadlessHost(int windowWidth, int windowHeight)
    : stage_(std::make_shared<Stage>()), input_(*stage_) {
    stage_->setWindowSize(windowWidth, windowHeight);
    stage_->setScreenSize(windowWidth, windowHeight);
    stage_->setActive(true);
    input_.setLeaveGameHandler([this] { ++leaveRequests_; });
}

HeadlessHost::~HeadlessHost() { stage_->removeChildren(); }

const Image& HeadlessHost::render() {
    if (frame_.width != stage_->windowWidth() || frame_.height != stage_->windowHeight())
        frame_ = Image(stage_->windowWidth(), stage_->windowHeight(), false);
    Renderer::renderFrame(frame_, *stage_, stage_->stageToWindow(), 0xFF000000u);
    return frame_;
}

}  // namespace vp
