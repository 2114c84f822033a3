#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Injector.h"

namespace velmar {

// The Android build's service bindings. Every binding is lazy.
class PrepareServicesGooglePlay {
public:
    PrepareServicesGooglePlay(vp::Injector& injector, const std::shared_ptr<vp::DisplayObjectContainer>& contextView);
};

// The web build's service bindings.
class PrepareServices {
public:
    PrepareServices(vp::Injector& injector, const std::shared_ptr<vp::DisplayObjectContainer>& contextView);
};

}  // namespace velmar
