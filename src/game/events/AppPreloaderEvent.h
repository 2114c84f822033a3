#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace velmar {

// Sent once on the document root when the application view has been added.
class AppPreloaderEvent : public vp::Event {
public:
    static constexpr const char* kClassName = "AppPreloaderEvent";
    static constexpr const char* REMOVE = "AppPreloaderEvent.REMOVE";
    static constexpr const char* RESET = "AppPreloaderEvent.RESET";
    static constexpr std::array<const char*, 2> kTypes = {REMOVE, RESET};

    explicit AppPreloaderEvent(std::string type) : vp::Event(std::move(type), false, false) {}

    std::shared_ptr<vp::Event> clone() const override { return std::make_shared<AppPreloaderEvent>(*this); }
    std::string toString() const override;
};

}  // namespace velmar
