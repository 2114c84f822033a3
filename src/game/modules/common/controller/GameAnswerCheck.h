#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Json.h"

namespace velmar {

// Checks a spin, double-up or bonus answer before anything of the slot uses it:
// its values index reels, rows, lines, bonus items and picture frames, and its
// amounts are whole coins the balance can count, within the slot's lines and bets
// (`maxLines`: the open slot's line maximum, 0 for none). Gives the
// reason when the answer is malformed (the client then treats it as an unreadable
// answer), none when it may be routed. Other methods always pass.
std::optional<std::string> checkGameAnswer(std::string_view method, const vp::Json& response, std::uint32_t maxLines);

}  // namespace velmar
