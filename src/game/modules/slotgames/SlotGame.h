#pragma once

#include <memory>
#include <string>

#include "modules/interfaces/ISlotFruitModule.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace velmar {

class SlotGameContext;

// The root view of the module of one open slot machine. Handing it the main
// injector makes its context, which starts once the root is on the stage.
class SlotGame : public vp::Sprite, public ISlotFruitModule {
public:
    static constexpr double DESIGN_WIDTH = 1024;
    static constexpr double DESIGN_HEIGHT = 768;

    explicit SlotGame(std::string type);
    ~SlotGame() override;

    void setParentInjector(std::shared_ptr<vp::Injector> injector) override;
    // Disposes the module context and drops it.
    void dispose() override;
    void destroy() {}

    const std::string& type() const { return _type; }
    bool disposed() const { return disposed_; }
    bool hasParentInjector() const { return parentInjector_ != nullptr; }
    const std::shared_ptr<SlotGameContext>& moduleContext() const { return _moduleContext; }

private:
    std::string _type;
    std::shared_ptr<vp::Injector> parentInjector_;
    std::shared_ptr<SlotGameContext> _moduleContext;
    bool disposed_ = false;
    vp::Logger logger_;
};

}  // namespace velmar
