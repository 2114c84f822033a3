#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A popup drawn as one timeline clip of the library with its origin at the centre,
// authored for a 1024 x 768 stage. It stands at the stage centre at a scale that
// only shrinks (`countScale`), placed when it reaches the stage and again on every
// "resize" the popup manager sends. The clip rests at frame 1 until `playIn`, and
// its authored "shown" mark reaches `onShown` and then the popup's own listeners.
class TimelinePopup : public vp::Sprite {
public:
    static constexpr double DESIGN_WIDTH = 1024;
    static constexpr double DESIGN_HEIGHT = 768;
    static constexpr const char* EVENT_SHOWN = "shown";

    explicit TimelinePopup(const std::string& className);

    // 1 on a stage of at least 1024 x 768, else the smaller of the two ratios.
    static double countScale(double stageWidth, double stageHeight);

    const vp::MovieClipPtr& skin() const { return skin_; }
    template <class T>
    std::shared_ptr<T> part(const std::string& path) const {
        return skin_ ? skin_->getChild<T>(path) : nullptr;
    }

protected:
    // Puts the popup at the stage centre at its scale; nothing while off the stage.
    void place();
    // Plays the clip from frame 2.
    void playIn();
    // Plays one of the application's own sounds once from its start.
    static void playLibrarySound(const std::string& name);
    virtual void onStage() {}
    virtual void onShown() {}

    vp::ConnectionBag connections_;

private:
    vp::MovieClipPtr skin_;
    bool arrived_ = false;
};

}  // namespace velmar
