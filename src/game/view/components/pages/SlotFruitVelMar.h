#pragma once

#include "view/components/pages/ScreenBase.h"

namespace velmar {

// The page container's one page class.
class SlotFruitVelMar : public ScreenBase {
public:
    SlotFruitVelMar() : ScreenBase("SlotFruitVelMar") {}
    void initInstance() override;
};

}  // namespace velmar
