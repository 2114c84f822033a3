/*
 * Works out a profile's age, full name and avatar address from its stored values. FriendVO calls
 * socialSmallAvatar too, so both records give the same address for a uid.
 */
#include "model/vo/SocialDataVO.h"

#include "utils/Environment.h"
#include "utils/GameSettings.h"
#include "utils/TimeSource.h"

namespace velmar {

namespace {
// 365 days of 86400000 ms; leap days are not counted.
constexpr std::int64_t kYearMillis = 31536000000LL;
}

std::int32_t SocialDataVO::age(std::int64_t nowMillis) const {
    if (!birthday) return 0;
    // The division drops the fraction: 800 days give 2.
    return static_cast<std::int32_t>((nowMillis - *birthday) / kYearMillis);
}

std::int32_t SocialDataVO::age() const { return age(nowMillis()); }

std::string SocialDataVO::fullName() const { return firstName.value_or("") + " " + lastName.value_or(""); }

std::string SocialDataVO::smallAvatar() const { return socialSmallAvatar(uid); }

std::string socialSmallAvatar(const Text& uid) {
    return std::string(Environment::PROTOCOL) + "//" + GameSettings::current().socialGraphHost + "/" + uid.value_or("") +
           "/picture?type=square&width=100&height=100";
}

}  // namespace velmar
