#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/Injector.h"

namespace velmar {

// The commands of the main context bus and of the module bus.
class PrepareControllers {
public:
    PrepareControllers(vp::Injector& injector, vp::CommandMap& commandMap, vp::CommandMap& moduleCommandMap,
                       const std::shared_ptr<vp::DisplayObjectContainer>& contextView);
};

}  // namespace velmar
