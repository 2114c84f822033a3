/*
 * Fills the player record from a social profile and lists its fields for the inherited dump. A new
 * member of the class shows up in logs only once it has an entry in fields().
 */
#include "model/vo/UserVO.h"

#include "model/vo/SocialDataVO.h"

namespace velmar {

// Replaces the user's uid along with the profile, so a null profile clears both. The uid is copied
// first because the move empties the pointer.
void UserVO::initFromSocialData(std::shared_ptr<SocialDataVO> profile) {
    uid = profile ? profile->uid : Text{};
    socialProfile = std::move(profile);
}

// The profile and the two lists appear only in short form: a fixed label or "null", and an item
// count such as "[3 items]".
std::vector<ValueObject::Field> UserVO::fields() const {
    return {field("uid", uid),
            field("level", level),
            field("credits", credits),
            field("keys", keys),
            field("rating", rating),
            field("nextLevelRating", nextLevelRating),
            field("currentLevelRating", currentLevelRating),
            field("giftsCount", giftsCount),
            field("maxBetPerLine", maxBetPerLine),
            field("machineSpeed", machineSpeed),
            field("machineBank", machineBank),
            field("defaultBetPerLine", defaultBetPerLine),
            field("hasGiftSendAchievment", hasGiftSendAchievment),
            field("hasGiftRecievedAchievment", hasGiftRecievedAchievment),
            field("hasFriendsAchievment", hasFriendsAchievment),
            field("hasLikeAchievment", hasLikeAchievment),
            field("needScratchCard", needScratchCard),
            field("serverTime", serverTime),
            field("lastTimeBonusRecieved", lastTimeBonusRecieved),
            recordField("socialProfile", "SocialDataVO", "[SocialDataVO]", socialProfile != nullptr),
            listField("userFriends", userFriends.size()),
            listField("notificationsArray", notificationsArray.size())};
}

}  // namespace velmar
