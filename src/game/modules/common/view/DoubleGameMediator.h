#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Event;
class Injector;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class DoubleGame;
class SlotModel;

// Speaks for the double-up view in the slot module: books the dealer card and
// the pick in the slot model and passes them to the slot's bus, feeds the view
// the sequencer's results and removes it on the collect.
class DoubleGameMediator : public vp::Mediator {
public:
    DoubleGameMediator();
    ~DoubleGameMediator() override;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    DoubleGame& game() const;
    void handResultClickHandler(vp::Event& event);
    void dealerCardReadyHandler(vp::Event& event);
    void collectHandler();

    std::shared_ptr<SlotModel> slotModel;
    std::shared_ptr<ApplicationModel> appModel;
};

}  // namespace velmar
