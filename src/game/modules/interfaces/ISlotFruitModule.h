#pragma once

#include <memory>

namespace vp {
class Injector;
}

namespace velmar {

// A module of the modular framework: handed the main injector (which makes its
// context) and disposed when it closes.
class ISlotFruitModule {
public:
    virtual ~ISlotFruitModule() = default;
    virtual void setParentInjector(std::shared_ptr<vp::Injector> injector) = 0;
    virtual void dispose() = 0;
};

}  // namespace velmar
