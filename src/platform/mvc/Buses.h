#pragma once

#include "platform/core/EventDispatcher.h"

namespace vp {

// The event channel of one context: its commands, mediators and actors talk here.
class ContextBus final : public EventDispatcher {};

// The one channel shared by the main context and every module context.
class ModuleBus final : public EventDispatcher {};

}  // namespace vp
