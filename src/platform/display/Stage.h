#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace vp {

// Sees every object arrive on and leave a stage. onViewAdded runs before the
// object's own added-to-stage listeners; onViewRemoved before its
// removed-from-stage listeners. The mediator maps are built on this hook.
class StageObserver {
public:
    virtual ~StageObserver() = default;
    virtual void onViewAdded(DisplayObject& view) = 0;
    virtual void onViewRemoved(DisplayObject& view) = 0;
};

// The root of the display list. It is always on the stage (itself) and cannot be
// added to a container.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int kAuthoredWidth = 1024;
    static constexpr int kAuthoredHeight = 768;

    Stage();
    ~Stage() override;

    // Uniform fit: the authored 1024 x 768 area scaled to fit the window, keeping
    // its aspect ratio, anchored top-centre; the stage reports the authored size.
    // No scale: stage pixels are window pixels from the top-left corner; the
    // stage reports the window's size.
    enum class ScaleMode { UniformFit, NoScale };
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m);
    int stageWidth() const;
    int stageHeight() const;
    // The screen's full size (the display the window is on).
    int fullScreenWidth() const { return screenW_; }
    int fullScreenHeight() const { return screenH_; }
    // Stage space to window pixels, and back.
    Matrix stageToWindow() const;
    Point windowToStage(Point window) const;

    // Sets the size the stage reports, as a window of that size without scaling
    // (tests and hosts without a window); announced with "resize".
    void setStageSize(int width, int height);

    // The host reports the window and screen; a changed window size sends "resize".
    void setWindowSize(int w, int h);
    void setScreenSize(int w, int h);
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // The host reports focus: "activate" / "deactivate" on a change.
    void setActive(bool active);
    bool active() const { return active_; }

    // The display state, "normal" or "fullScreen". Setting it asks the host's switch;
    // without a switch (no window) or when the host refuses, the state stays.
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN = "fullScreen";
    const std::string& displayState() const { return displayState_; }
    void setDisplayState(const std::string& state);
    // The host's switch: true when the window took the asked-for state.
    using DisplayStateSwitch = std::function<bool(bool fullScreen)>;
    void setDisplayStateSwitch(DisplayStateSwitch s) { displayStateSwitch_ = std::move(s); }

    // Seconds without input after which the user counts as idle (kept, not acted on).
    double userIdleThreshold() const { return idleThreshold_; }
    void setUserIdleThreshold(double seconds) { idleThreshold_ = seconds; }

    // The last pointer position in stage coordinates.
    Point pointer() const { return pointer_; }
    void setPointer(Point p) { pointer_ = p; }

    // The observer must be removed before it dies. Adding it twice keeps one.
    void addObserver(StageObserver* o);
    void removeObserver(StageObserver* o);

    // Adds a child that stands in for a layer the device draws above the application
    // (a full-screen advert): it goes on top and stays above every other child, however
    // they are added or moved later, until it is removed. A later overlay goes above
    // an earlier one.
    void addOverlay(DisplayObjectPtr child);
    bool isOverlay(const DisplayObject* child) const;

    // Where removed objects were drawn since the last call (the frame renderer's share
    // of the frame's dirty region).
    std::vector<PixelRect> takeDirty();

private:
    friend class DisplayObjectContainer;
    void announceAdded(DisplayObject& root);
    void announceRemoved(DisplayObject& root);
    void leave(DisplayObject& root);
    // Where `child`, asked for at `index` among `others` children besides itself,
    // goes: below every overlay, unless it is one.
    int belowOverlays(const DisplayObject& child, int index, int others) const;
    template <class F>
    void notify(F f);

    std::vector<StageObserver*> observers_;
    std::vector<const DisplayObject*> overlays_;  // children, in the order they came
    DirtyRegion removed_;
    ScaleMode scaleMode_ = ScaleMode::UniformFit;
    int windowW_ = kAuthoredWidth, windowH_ = kAuthoredHeight;
    int screenW_ = kAuthoredWidth, screenH_ = kAuthoredHeight;
    bool active_ = false;
    double idleThreshold_ = 300;
    Point pointer_;
    std::string displayState_ = NORMAL;
    DisplayStateSwitch displayStateSwitch_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace vp
