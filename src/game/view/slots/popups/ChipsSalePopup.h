#pragma once

#include <memory>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

// The coin-sale notice (title 9), drawn whole in "mcChipsSaleContent"; OK and
// the close button close it.
class ChipsSalePopup : public BasicPopup {
public:
    void initInstance();
    std::unique_ptr<TwinButton> okButton;
};

}  // namespace velmar
