#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

class FriendVO;

// A social-network or guest profile. A plain record, not a ValueObject.
class SocialDataVO {
public:
    Text uid;
    Text firstName;
    Text lastName;
    Text nickname;
    Text avatarPath;
    Text gender;
    bool installed = false;
    Text photo;
    std::vector<std::shared_ptr<FriendVO>> fbFriends;
    bool hasPageLike = false;
    std::optional<std::int64_t> birthday;  // ms since the epoch
    std::int32_t minAge = 0;
    std::int32_t maxAge = 0;
    vp::Json location;

    // Whole 365-day years from the birthday to `nowMillis`, 0 without a birthday.
    std::int32_t age(std::int64_t nowMillis) const;
    std::int32_t age() const;
    std::string fullName() const;
    std::string smallAvatar() const;
    std::string toString() const { return "[SocialDataVO]"; }
};

// The secure address of a person's 100 by 100 square picture on the social network.
std::string socialSmallAvatar(const Text& uid);

}  // namespace velmar
