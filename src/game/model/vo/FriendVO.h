/*
 * Describes one friend, either from the friends answer or from the social profile's list.
 */
#pragma once

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

class FriendVO : public ValueObject {
public:
    Text uid;
    Text avatarPath;
    std::uint32_t userRating = 0;
    Text userName;
    Text userMoney;
    std::uint32_t userLevel = 0;
    // True puts the friend at the front of getFriendsForSendGiftPopup()'s result.
    bool installed = false;

    std::string smallAvatar() const;

    // One entry of a "friendsInfo" answer's "friends".
    static std::shared_ptr<FriendVO> fromFriendsInfo(const vp::Json& entry);

    const char* className() const override { return "FriendVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
