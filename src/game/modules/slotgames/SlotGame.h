#pragma once

#include <memory>
#include <string>

#include "modules/interfaces/ISlotFruitModule.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The root view of the module of one open slot machine. (Its context and slot
// screen come with the slot module itself; until then it stands empty.)
class SlotGame : public vp::Sprite, public ISlotFruitModule {
public:
    explicit SlotGame(std::string type) : _type(std::move(type)) {}

    void setParentInjector(std::shared_ptr<vp::Injector> injector) override { parentInjector_ = std::move(injector); }
    void dispose() override { disposed_ = true; }

    const std::string& type() const { return _type; }
    bool disposed() const { return disposed_; }
    bool hasParentInjector() const { return parentInjector_ != nullptr; }

private:
    std::string _type;
    std::shared_ptr<vp::Injector> parentInjector_;
    bool disposed_ = false;
};

}  // namespace velmar
