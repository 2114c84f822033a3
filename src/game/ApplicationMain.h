#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace vp {
class Context;
}

namespace velmar {

// The web build's document root and the base of the Android one: a container
// that holds the root context, made on the stage.
class ApplicationMain : public vp::Sprite {
public:
    // Makes the web root on `stage` and runs the start-up before returning.
    static std::shared_ptr<ApplicationMain> create(vp::Stage& stage);
    ~ApplicationMain() override;

    const std::shared_ptr<vp::Context>& context() const { return context_; }

protected:
    // Puts the root on the stage and runs initInstance there, once.
    void begin(vp::Stage& stage);
    virtual void initInstance();

    std::shared_ptr<vp::Context> context_;

private:
    vp::ScopedConnection arrival_;
    bool initialised_ = false;
};

// The build's document root, chosen by the platform key.
std::shared_ptr<ApplicationMain> makeDocumentRoot(vp::Stage& stage);

}  // namespace velmar
