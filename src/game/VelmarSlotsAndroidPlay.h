#pragma once

#include <memory>

#include "ApplicationMain.h"

namespace velmar {

class LogoSprite;

// The Android build's document root: the splash first, then the root context.
class VelmarSlotsAndroidPlay : public ApplicationMain {
public:
    // Makes the root on `stage`; the splash, the context's start-up and the
    // start-up command have all run when it returns.
    static std::shared_ptr<VelmarSlotsAndroidPlay> create(vp::Stage& stage);
    VelmarSlotsAndroidPlay();

    const std::shared_ptr<LogoSprite>& splash() const { return splash_; }

protected:
    void initInstance() override;

private:
    std::shared_ptr<LogoSprite> splash_;
};

}  // namespace velmar
