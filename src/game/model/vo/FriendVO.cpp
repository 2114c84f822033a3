/*
 * Builds a friend from one entry of the friends answer and lists its members for ValueObject. The
 * avatar address is made from the uid by the helper that social profiles also use.
 */
#include "model/vo/FriendVO.h"

#include "model/vo/SocialDataVO.h"

namespace velmar {

using namespace vp::json;

std::string FriendVO::smallAvatar() const { return socialSmallAvatar(uid); }

std::shared_ptr<FriendVO> FriendVO::fromFriendsInfo(const vp::Json& e) {
    // installed is not read from the entry, so it stays false here.
    auto f = std::make_shared<FriendVO>();
    f->uid = textField(e, "uid");
    f->userName = textField(e, "userName");
    f->userLevel = uintField(e, "level");
    f->avatarPath = textField(e, "avatarPath");
    f->userRating = uintField(e, "rating");
    // The money is kept as text, while level and rating become numbers.
    f->userMoney = textField(e, "money");
    return f;
}

std::vector<ValueObject::Field> FriendVO::fields() const {
    return {field("uid", uid),           field("avatarPath", avatarPath), field("userRating", userRating),
            field("userName", userName), field("userMoney", userMoney),   field("userLevel", userLevel),
            field("installed", installed)};
}

}  // namespace velmar
