/*
 * Chooses the stage's scale mode once, works out the area that covers the screen, and passes stage
 * resizes on to the context bus. init() does this in a fixed order: measure, set the mode, measure
 * again, then listen. The stage is held weakly, so the size getters fall back to the authored size
 * when it is gone.
 */
#include "utils/AppResizeModel.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

namespace {
AppResizeModel* g_instance = nullptr;
}

// When the screen is taller than the stage, the area covers both screen and fitted stage, and a
// negative shift centres the excess. A 1000 by 800 screen over a stage of height 600, fitted to
// 900 by 600, gives an area of 1000 by 800 shifted by -50 and -100. Otherwise the area is the
// screen and the shifts stay 0.
AppResizeModel::Policy AppResizeModel::choosePolicy(double screenW, double screenH, double stageH, double fitW,
                                                    double fitH) {
    Policy p;
    if (screenH > stageH) {
        p.uniformFit = true;
        p.maxWidth = std::max(screenW, fitW);
        p.maxHeight = std::max(screenH, fitH);
        p.shiftX = std::min(0.0, (fitW - screenW) / 2);
        p.shiftY = std::min(0.0, (fitH - screenH) / 2);
    } else {
        p.maxWidth = screenW;
        p.maxHeight = screenH;
    }
    return p;
}

AppResizeModel::~AppResizeModel() {
    // A later init() may have made another object the instance; that one must stay registered.
    if (g_instance == this) g_instance = nullptr;
}

void AppResizeModel::inject(vp::Injector& injector) { bus_ = injector.get<vp::ContextBus>(); }

AppResizeModel* AppResizeModel::instance() { return g_instance; }

void AppResizeModel::init(const std::shared_ptr<vp::Stage>& stage) {
    g_instance = this;
    stage_ = stage;
    if (!stage) return;
    // The screen's full height against the stage's height as it reports it now.
    const int before = stage->stageHeight();
    const bool uniform = stage->fullScreenHeight() > before;
    stage->setScaleMode(uniform ? vp::Stage::ScaleMode::UniformFit : vp::Stage::ScaleMode::NoScale);
    policy_ = choosePolicy(stage->fullScreenWidth(), stage->fullScreenHeight(), before, stage->stageWidth(),
                           stage->stageHeight());
    relayResizes(stage);
}

int AppResizeModel::stageWidth() const {
    auto s = stage_.lock();
    return s ? s->stageWidth() : vp::Stage::kAuthoredWidth;
}

int AppResizeModel::stageHeight() const {
    auto s = stage_.lock();
    return s ? s->stageHeight() : vp::Stage::kAuthoredHeight;
}

void AppResizeModel::relayResizes(const std::shared_ptr<vp::Stage>& stage) {
    if (!stage) return;
    resize_ = stage->addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event& e) {
        // The bus is tested at each event, so one injected after init() still gets later resizes.
        if (bus_) bus_->dispatchEvent(e);
    });
}

}  // namespace velmar
