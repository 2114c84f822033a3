#pragma once

#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/io/Json.h"

namespace velmar {

class AwardedActionResultVO;
class LevelDataVO;

// The popups of a spin's presentation, made in this one place. Each dispatches
// "close" exactly once: the player closes the reward and message popups, the win
// announcement closes by itself after its hold. The sequencer shows them through
// the popup manager.
namespace result_popups {

// Kinds of the win announcement.
constexpr const char* FIVE_OF_A_KIND = "5_of_a_kind";
constexpr const char* MEGA_WIN = "mega_win";
constexpr const char* BIG_WIN = "";

vp::DisplayObjectPtr newStar(const AwardedActionResultVO& result);
vp::DisplayObjectPtr newLevel(const LevelDataVO& level);
vp::DisplayObjectPtr winAnnouncement(double winning, const std::string& kind);
// The small message popup of one of its kinds.
vp::DisplayObjectPtr message(const std::string& kind, const vp::Json& data);

}  // namespace result_popups
}  // namespace velmar
