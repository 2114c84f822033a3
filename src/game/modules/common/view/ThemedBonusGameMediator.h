#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Event;
class Injector;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class SlotModel;
class ThemedBonusGame;

// Speaks for a themed bonus game in the slot module: hands each pick to the
// slot's bonus command, shows each booked answer and, after a zero or the fifth
// prize, ends the game. A theme's mediator is its own class (the mediator map
// pairs exact classes) that at most changes the collect delay.
class ThemedBonusGameMediator : public vp::Mediator {
public:
    ThemedBonusGameMediator();
    ~ThemedBonusGameMediator() override;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

protected:
    // Seconds from the answer that ends the game (a zero, or the fifth prize) to its collect.
    virtual double collectDelay(bool /*fifthPrize*/) const { return 5; }

    void handResultClickHandler(vp::Event& event);
    void bonusDealtHandler(vp::Event& event);
    void bonusCollectHandler();

    ThemedBonusGame& bonusView() const;

    std::shared_ptr<SlotModel> slotModel;
    std::shared_ptr<ApplicationModel> appModel;

private:
    bool collecting_ = false;
};

}  // namespace velmar
