#pragma once

#include <memory>

#include "platform/mvc/Context.h"

namespace velmar {

// The Android build's root context: models, views, controllers, services, then
// the one-shot start-up command.
class MainContextAndroidPlay : public vp::Context {
public:
    explicit MainContextAndroidPlay(const std::shared_ptr<vp::DisplayObjectContainer>& contextView,
                                    bool autoStartup = true)
        : vp::Context(contextView, autoStartup) {}
    void startup() override;
};

// The web build's root context: models, services, views, controllers.
class MainContext : public vp::Context {
public:
    explicit MainContext(const std::shared_ptr<vp::DisplayObjectContainer>& contextView, bool autoStartup = true)
        : vp::Context(contextView, autoStartup) {}
    void startup() override;
};

}  // namespace velmar
