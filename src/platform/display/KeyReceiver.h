#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"

namespace vp {

class Stage;

// Where a stage's key events go while a device's full-screen screen shows (an
// advert takes the keys, as it does on the device); otherwise to the stage. The
// receiver is held weakly: once it dies the keys go back to the stage.
namespace KeyReceiver {
void set(Stage& stage, const std::shared_ptr<EventDispatcher>& receiver);
// Gives the keys back to the stage when `receiver` holds them.
void release(Stage& stage, const EventDispatcher* receiver);
std::shared_ptr<EventDispatcher> of(Stage& stage);
}  // namespace KeyReceiver

}  // namespace vp
