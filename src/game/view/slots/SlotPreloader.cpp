/*
 * Builds the loading screen on its first entry to the stage and fits it to the stage there and at
 * each resize. The constructor only hooks the stage events; onAddedToStage makes the children,
 * subscribes to resizing and calls layout, and removal ends that subscription. layout needs the
 * children and a stage, while an update that comes before the first entry does nothing.
 */
#include "view/slots/SlotPreloader.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "view/StageMetrics.h"

namespace velmar {

SlotPreloader::SlotPreloader() {
    ownEvents_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, this, &SlotPreloader::onAddedToStage);
    ownEvents_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, this, &SlotPreloader::onRemovedFromStage);
}

SlotPreloader::~SlotPreloader() = default;

void SlotPreloader::onAddedToStage(vp::Event&) {
    // The children survive removal, so a second entry only subscribes and lays out again.
    if (!_cover) {
        _cover = std::make_shared<vp::Shape>();
        addChild(_cover);
        _symbol = vp::ClipLibrary::instance().makeObject("mcSlotPreloader");
        if (_symbol) addChild(_symbol);
        _tf = std::make_shared<vp::TextField>();
        _tf->setMouseEnabled(false);
        _tf->setFont("Arial");
        _tf->setSize(30);
        _tf->setBold(true);
        _tf->setTextColor(0xFFFFFF);
        _tf->setAlign(vp::TextField::Align::Center);
        _tf->setBoxSize(50, 40);
        _tf->setAutoSize(vp::TextField::AutoSize::Center);
        addChild(_tf);
    }
    stageResize_ = stage()->addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event&) { layout(); });
    layout();
}

void SlotPreloader::onRemovedFromStage(vp::Event&) { stageResize_.disconnect(); }

void SlotPreloader::layout() {
    const StageMetrics m = StageMetrics::of(stage());
    _cover->graphics().clear();
    _cover->graphics().beginFill(0x000000, 1);
    _cover->graphics().drawRect(m.shiftX, m.shiftY, m.coverWidth, m.coverHeight);
    _cover->graphics().endFill();
    double bottom = m.height / 2;
    if (_symbol) {
        // Centre the symbol's drawn bounds on the stage, whatever its origin.
        _symbol->setPosition(0, 0);
        // At position 0 the bounds show how far the drawing lies from its origin: on a stage 800
        // wide, bounds starting at -50 and 100 wide give x = 350 + 50 = 400.
        const vp::Rect b = _symbol->getBounds(this);
        _symbol->setPosition((m.width - b.width) / 2 - b.x, (m.height - b.height) / 2 - b.y);
        bottom = (m.height + b.height) / 2;
    }
    _tf->setX((m.width - _tf->width()) / 2);
    _tf->setY(bottom);
}

void SlotPreloader::update(int percent) {
    if (!_tf) return;
    _tf->setText(std::to_string(percent) + "%");
    // Going from "9%" to "10%" changes the auto-sized width, so x is worked out again; the y from
    // layout still holds.
    _tf->setX((StageMetrics::of(stage()).width - _tf->width()) / 2);
}

}  // namespace velmar
