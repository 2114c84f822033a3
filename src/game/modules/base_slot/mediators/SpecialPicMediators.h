#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

// Starts and stops a special symbol's animation on two module-bus events.
class SpecialPicMediator : public vp::Mediator {
protected:
    void animateBetween(const char* startType, const char* stopType);
};

// The wild is animated by its reel cell during the win blink: nothing to hear.
class WildPicMediator : public SpecialPicMediator {};

// Scatters animate through the free-spin intro, until the next free spin.
class ScatterPicMediator : public SpecialPicMediator {
public:
    void onRegister() override;
};

// Bonus symbols animate from the bonus intro until the bonus game ends.
class BonusPicMediator : public SpecialPicMediator {
public:
    void onRegister() override;
};

}  // namespace velmar
