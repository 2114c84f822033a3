#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace vp {
class Shape;
class TextField;
class Event;
}  // namespace vp

namespace velmar {

// Shown over everything while a slot's movies load: a black cover over the whole
// screen that takes all pointer input, the drawn preloader symbol centred on the
// stage and, below it, the download percentage.
class SlotPreloader : public vp::Sprite {
public:
    SlotPreloader();
    ~SlotPreloader() override;

    // The text becomes the percentage followed by "%".
    void update(int percent);

    const std::shared_ptr<vp::TextField>& percentField() const { return _tf; }
    const std::shared_ptr<vp::DisplayObject>& symbol() const { return _symbol; }

private:
    void onAddedToStage(vp::Event& e);
    void onRemovedFromStage(vp::Event& e);
    void layout();

    std::shared_ptr<vp::Shape> _cover;
    std::shared_ptr<vp::DisplayObject> _symbol;
    std::shared_ptr<vp::TextField> _tf;
    vp::ScopedConnection stageResize_;
    vp::ConnectionBag ownEvents_;
};

}  // namespace velmar
