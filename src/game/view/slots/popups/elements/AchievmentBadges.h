#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmar {

// The badge clip of an achievement by its type and goal count, shared by the small
// popup's achievement kind and the achievements list. None for an unknown pair.
struct AchievmentBadges {
    static std::optional<std::string> badgeFor(std::string_view type, std::uint32_t params);
};

}  // namespace velmar
