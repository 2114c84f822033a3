/*
 * Builds the document root and starts its root context once it is on the stage. create makes the
 * shared object first and only then calls begin, which needs sharedFromThis. begin reaches
 * initInstance directly or through a one-time listener; makeDocumentRoot picks between the web
 * root and the Android one.
 */
#include "ApplicationMain.h"

#include "MainContextAndroidPlay.h"
#include "VelmarSlotsAndroidPlay.h"
#include "platform/display/DisplayEvents.h"
#include "utils/Environment.h"

namespace velmar {

std::shared_ptr<ApplicationMain> ApplicationMain::create(vp::Stage& stage) {
    auto root = std::make_shared<ApplicationMain>();
    root->begin(stage);
    return root;
}

ApplicationMain::~ApplicationMain() = default;

void ApplicationMain::begin(vp::Stage& stage) {
    // The content sources need no grant on this platform.
    stage.addChild(sharedFromThis());
    if (isOnStage()) {
        initialised_ = true;
        initInstance();
        return;
    }
    // Covers a stage add that has not yet taken effect: the start-up waits for the arrival event,
    // and the flag keeps a repeated arrival from making a second context.
    arrival_ = addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) {
        arrival_.disconnect();
        if (initialised_) return;
        initialised_ = true;
        initInstance();
    });
}

void ApplicationMain::initInstance() {
    context_ = vp::makeContext<MainContext>(std::static_pointer_cast<vp::DisplayObjectContainer>(sharedFromThis()));
}

std::shared_ptr<ApplicationMain> makeDocumentRoot(vp::Stage& stage) {
    if (Environment::isWeb()) return ApplicationMain::create(stage);
    return VelmarSlotsAndroidPlay::create(stage);
}

}  // namespace velmar
