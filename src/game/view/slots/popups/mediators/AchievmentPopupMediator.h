#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

class AchievmentPopup;

// Fills the achievements list from the "achievmentsList" answer on the module bus.
class AchievmentPopupMediator : public vp::Mediator {
public:
    void onRegister() override;
    void onRemove() override;

private:
    AchievmentPopup& popup() const;
    void initPopupData(vp::Event& e);
};

}  // namespace velmar
