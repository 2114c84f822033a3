#pragma once

#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
}

namespace velmar {

// The Jungle monkey around the borrowed "jungleBonusMonkey_mc": frame 1 idle; a
// result runs from frame 31 (a win) or 3 (a loss) and holds where it is 0.7 s
// later.
class JungleBonusMonkey : public vp::Sprite {
public:
    ~JungleBonusMonkey() override;

    // False when the movie has no monkey.
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup);
    void setWinState(bool isWin);
    void restartMonkey();
    // Cancels the run's stop, stops the clip and gives it up.
    void destroy();

    const std::shared_ptr<vp::MovieClip>& skin() const { return _skin; }

private:
    std::shared_ptr<vp::MovieClip> _skin;
    vp::TaskScope tasks_;
};

}  // namespace velmar
