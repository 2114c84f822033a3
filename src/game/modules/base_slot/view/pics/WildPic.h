#pragma once

#include "modules/base_slot/view/pics/SpecialPic.h"

namespace velmar {

// The wild (id 1): its clip's own timeline, played while its cell blinks.
class WildPic : public SpecialPic {};

}  // namespace velmar
