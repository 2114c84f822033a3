#pragma once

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

    // The stage's size in stage units, as the host sets it; a change is announced
    // with "resize" on the stage.
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setStageSize(int width, int height);

    // The observer must be removed before it dies. Adding it twice keeps one.
    void addObserver(StageObserver* o);
    void removeObserver(StageObserver* o);

private:
    friend class DisplayObjectContainer;
    void announceAdded(DisplayObject& root);
    void announceRemoved(DisplayObject& root);
    void leave(DisplayObject& root);
    template <class F>
    void notify(F f);

    std::vector<StageObserver*> observers_;
    int width_ = kAuthoredWidth;
    int height_ = kAuthoredHeight;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace vp
