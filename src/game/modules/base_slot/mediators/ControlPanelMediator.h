#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class SlotModel;
class ServerDataService;
class ControlPanel;
struct ShortCoinOffer;

// Connects the control panel to the module bus, the slot module's context bus,
// the slot model and the application model; runs the special-offer check once
// per slot visit.
class ControlPanelMediator : public vp::Mediator {
public:
    static constexpr double kDoubleResultShowDelay = 1.5;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

    bool specialOfferChecked() const { return specialOfferChecked_; }

private:
    ControlPanel& panel() const;
    void relay(const char* type);
    void specialOfferCheck();
    void readBetLimit();

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<SlotModel> slotModel;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<ShortCoinOffer> shortCoinOffer;
    bool specialOfferChecked_ = false;
    vp::Connection offerAnswer_;
};

}  // namespace velmar
