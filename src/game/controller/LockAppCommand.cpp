/*
 * Locks and unlocks the app by adding and removing named blockers on a stage. Each lock adds one
 * blocker and a plain unlock removes one, so locks nest; the full unlock removes them until none
 * is found.
 */
#include "controller/LockAppCommand.h"

#include "events/SystemEvent.h"
#include "framework/display/AppBlocker.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"
#include "platform/mvc/Injector.h"

namespace velmar {

namespace {
// Not owned: whoever sets it must clear it with setStage(nullptr) before that stage is destroyed.
vp::DisplayObjectContainer* gStage = nullptr;

}  // namespace

void LockAppCommand::inject(vp::Injector& in) {
    if (in.hasMapping<vp::ContextView>()) view_ = in.get<vp::ContextView>()->view;
}

// Gives null when the context view is gone or off the stage; execute then does nothing.
vp::DisplayObjectContainer* LockAppCommand::currentStage() const {
    if (gStage) return gStage;
    auto view = view_.lock();
    return view ? view->stage() : nullptr;
}

void LockAppCommand::setStage(vp::DisplayObjectContainer* stage) { gStage = stage; }

int LockAppCommand::blockerCount(const vp::DisplayObjectContainer& stage) {
    int n = 0;
    for (auto& c : stage.children())
        if (c->name() == BLOCKER_NAME) ++n;
    return n;
}

void LockAppCommand::execute() {
    auto* stage = currentStage();
    if (!stage) return;
    const auto& type = event().type();
    if (type == SystemEvent::LOCK_APP) {
        auto blocker = std::make_shared<AppBlocker>();
        blocker->setName(BLOCKER_NAME);
        stage->addChild(blocker);
    } else if (type == SystemEvent::UNLOCK_APP) {
        // After two locks one unlock leaves one blocker, and the app stays covered.
        if (auto b = stage->getChildByName(BLOCKER_NAME)) stage->removeChild(b);
    } else if (type == SystemEvent::FULL_UNLOCK_APP) {
        while (auto b = stage->getChildByName(BLOCKER_NAME)) stage->removeChild(b);
    }
}

}  // namespace velmar
