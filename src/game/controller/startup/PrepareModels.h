#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Injector.h"

namespace velmar {

// Makes the stage-scaling model at once (it fixes the stage's scale policy before
// any view exists) and maps the application model as a singleton.
class PrepareModels {
public:
    PrepareModels(vp::Injector& injector, const std::shared_ptr<vp::DisplayObjectContainer>& contextView);
};

}  // namespace velmar
