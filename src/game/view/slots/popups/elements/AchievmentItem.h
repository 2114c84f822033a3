#pragma once

#include "model/vo/AchievmentVO.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

// One row of the achievements list ("mcAchievmentItem"): description, reward and
// the achievement's badge, in its earned look with "DONE" once earned.
class AchievmentItem : public vp::Sprite {
public:
    static constexpr double BADGE_X = 8;
    static constexpr double BADGE_Y = 6;
    static constexpr const char* DONE = "DONE";

    AchievmentItem();
    void initInstance(const AchievmentVO& item);

    const vp::MovieClipPtr& skin() const { return skin_; }
    // The badge, or nullptr for an achievement without one.
    const vp::DisplayObjectPtr& badge() const { return badge_; }

private:
    vp::MovieClipPtr skin_;
    vp::DisplayObjectPtr badge_;
};

}  // namespace velmar
