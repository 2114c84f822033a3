#pragma once

#include "framework/display/SimpleLockerLayer.h"
#include "platform/display/MovieClip.h"

namespace velmar {

// The full-screen blocker of a request the player waits for: the locker sheet
// with one spinner 30 px above the stage centre.
class AppBlocker : public SimpleLockerLayer {
public:
    void draw() override;
    const vp::MovieClipPtr& preloader() const { return preloader_; }

private:
    vp::MovieClipPtr preloader_;
};

}  // namespace velmar
