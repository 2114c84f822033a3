/*
 * Wires a stage to input and on-demand rendering without a window.
 */
#include "platform/host/HeadlessHost.h"


namespace vp {

HeadlessHost::HeadlessHost(int windowWidth, int windowHeight)
    : stage_(std::make_shared<Stage>()), input_(*stage_) {
    stage_->setWindowSize(windowWidth, windowHeight);
    stage_->setScreenSize(windowWidth, windowHeight);
    input_.setLeaveGameHandler([this] { ++leaveRequests_; });
}

// Callers may still hold the stage through stagePtr(), so its children are removed here
// explicitly.
HeadlessHost::~HeadlessHost() { stage_->removeChildren(); }

const Image& HeadlessHost::render() {
    renderer_.render(*stage_, frame_);
    return frame_;
}

}  // namespace vp
