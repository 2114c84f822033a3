/*
 * Hosts a library clip as a centred popup and ties it to the stage's events. Reaching the stage
 * places the popup each time but runs onStage only the first time, and a resize places it again.
 * The clip's "shown" event runs the onShown hook before the popup sends it on.
 */
#include "view/slots/popups/elements/TimelinePopup.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

TimelinePopup::TimelinePopup(const std::string& className) : skin_(vp::ClipLibrary::instance().make(className)) {
    // The empty clip keeps skin_ non-null, so the calls below and playIn need no check.
    if (!skin_) skin_ = std::make_shared<vp::MovieClip>();  // the library has logged the missing class
    skin_->gotoAndStop(1);
    addChild(skin_);
    connections_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) {
        place();
        if (arrived_) return;  // shown again after a popup above it closed
        arrived_ = true;
        onStage();
    });
    connections_ += addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event&) { place(); });
    connections_ += skin_->addEventListener(EVENT_SHOWN, [this](vp::Event&) {
        onShown();
        dispatchEvent(EVENT_SHOWN);
    });
}

double TimelinePopup::countScale(double stageWidth, double stageHeight) {
    if (stageWidth >= DESIGN_WIDTH && stageHeight >= DESIGN_HEIGHT) return 1;
    // A stage of 1280 x 600 gives min(1.25, 0.78125) = 0.78125: the height decides.
    return std::min(stageWidth / DESIGN_WIDTH, stageHeight / DESIGN_HEIGHT);
}

void TimelinePopup::place() {
    auto* st = stage();
    if (!st) return;  // the popup manager's first fit comes before the popup is on the stage
    const double s = countScale(st->stageWidth(), st->stageHeight());
    setScaleX(s);
    setScaleY(s);
    setPosition(st->stageWidth() / 2.0, st->stageHeight() / 2.0);
}

void TimelinePopup::playLibrarySound(const std::string& name) {
    if (auto sound = vp::ClipLibrary::instance().sound(name)) sound->play();
}

void TimelinePopup::playIn() { skin_->gotoAndPlay(2); }

}  // namespace velmar
