#pragma once

#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace vp {
class Stage;
}

namespace velmar {

// A translucent black sheet over the whole screen area that takes the pointer
// input. Drawn when it reaches the stage and again on every stage resize.
class SimpleLockerLayer : public vp::Sprite {
public:
    SimpleLockerLayer();
    ~SimpleLockerLayer() override;

    virtual void draw();

protected:
    vp::Stage* stage_ = nullptr;
    std::shared_ptr<vp::Shape> sheet_;

private:
    void init();
    void release();
    vp::ConnectionBag life_;
    vp::ScopedConnection resize_;
};

}  // namespace velmar
