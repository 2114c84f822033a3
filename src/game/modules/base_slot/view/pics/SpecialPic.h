#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The result picture of a special symbol on a reel: a container around the
// reel's live clip from the slot's assets movie (one shared instance per name,
// so a later picture takes the clip from an earlier one).
class SpecialPic : public vp::Sprite {
public:
    // Adopts the clip at (0, 0) and shows its first frame, stopped.
    void initInstance(std::shared_ptr<vp::MovieClip> _skin);
    virtual void startAnimation();
    virtual void stopAnimation();
    const std::shared_ptr<vp::MovieClip>& skin() const { return skin_; }
    // Whether this picture still holds its clip (a later one may have taken it).
    bool holdsSkin() const { return skin_ && skin_->parent() == this; }

protected:
    std::shared_ptr<vp::MovieClip> skin_;
};

}  // namespace velmar
