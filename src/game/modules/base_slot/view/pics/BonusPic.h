#pragma once

#include "modules/base_slot/view/pics/SpecialPic.h"

namespace velmar {

// The bonus symbol (id 3): its clip's own timeline, through the bonus intro.
class BonusPic : public SpecialPic {};

}  // namespace velmar
