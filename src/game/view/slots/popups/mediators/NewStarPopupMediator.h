#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

// The new-star popup needs nothing of the application; it is destroyed with its mediator.
class NewStarPopupMediator : public vp::Mediator {
public:
    void onRemove() override;
};

}  // namespace velmar
