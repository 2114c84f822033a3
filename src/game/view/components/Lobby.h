#pragma once

#include "platform/display/Sprite.h"

namespace velmar {

// The lobby screen under the top panel. (Its widgets come with the lobby itself.)
class Lobby : public vp::Sprite {
public:
    virtual void initInstance() {}
    virtual void destroy() {}
    // Lays the lobby out below a top panel of `topPanelHeight` at scale `scale`.
    virtual void resizeStage(double /*topPanelHeight*/, double /*scale*/) {}
};

}  // namespace velmar
