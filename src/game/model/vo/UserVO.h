/*
 * Holds the player's balance, level, bet settings, achievements, profile and lists as public
 * fields that other code reads and writes directly. Nothing here checks a value or announces a
 * change.
 */
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "model/vo/ValueObject.h"

namespace velmar {

// Forward declarations are enough, since the class holds these types only through shared_ptr.
class SocialDataVO;
class FriendVO;
class NotificationVO;

// The player: one object for the whole run, held by the application model.
class UserVO : public ValueObject {
public:
    Text uid;
    std::uint32_t level = 0;
    std::uint32_t credits = 0;
    std::uint32_t keys = 0;
    // NaN stands for a rating not yet set. It compares unequal even to itself, so test it with
    // std::isnan.
    double rating = std::numeric_limits<double>::quiet_NaN();
    double nextLevelRating = std::numeric_limits<double>::quiet_NaN();
    double currentLevelRating = std::numeric_limits<double>::quiet_NaN();
    std::uint32_t giftsCount = 0;
    std::uint32_t maxBetPerLine = 0;
    std::uint32_t machineSpeed = 0;
    std::uint32_t machineBank = 0;
    std::uint32_t defaultBetPerLine = 0;
    // These are numbers, not bools, so the dump types them as "unsigned".
    std::uint32_t hasGiftSendAchievment = 0;
    std::uint32_t hasGiftRecievedAchievment = 0;
    std::uint32_t hasFriendsAchievment = 0;
    std::uint32_t hasLikeAchievment = 0;
    bool needScratchCard = false;
    Text serverTime;
    Text lastTimeBonusRecieved;
    std::shared_ptr<SocialDataVO> socialProfile;
    std::vector<std::shared_ptr<FriendVO>> userFriends;
    std::vector<std::shared_ptr<NotificationVO>> notificationsArray;

    void initFromSocialData(std::shared_ptr<SocialDataVO> profile);

    const char* className() const override { return "UserVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
