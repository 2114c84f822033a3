#pragma once

#include <string>

#include "platform/media/Sound.h"

namespace vt {

// Whether a sound whose name holds `part` has started since the trace was cleared.
inline bool soundStarted(const std::string& part) {
    for (const auto& e : vp::SoundEngine::instance()->trace())
        if (e.kind == vp::SoundTraceEntry::Kind::Start && e.sound.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace vt
