#pragma once

#include <functional>
#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class FriendVO;
class Avatar;
class TwinButton;

// One card of the friends strip (drawn clip "mcFriendItem"): a friend who plays
// (level, money as the server sent it, name, a star badge on places 1 to 3) or a
// Facebook friend to invite. Its picture is asked for the first time the card
// enters the strip's window.
class FriendItem : public vp::SymbolClip {
public:
    static constexpr unsigned AVATAR_SIZE = 85;

    FriendItem();
    ~FriendItem() override;

    void init(std::shared_ptr<FriendVO> itemData, bool isAppUser);
    void setPlace(unsigned place);
    void loadAvatar();
    // The one listener of the card's click area.
    void setTapHandler(std::function<void()> onTap);

    const std::shared_ptr<FriendVO>& itemData() const { return _itemData; }
    bool isAppUser() const { return _isAppUser; }
    bool avatarRequested() const { return _avaLoaded; }
    const std::shared_ptr<vp::DisplayObject>& starBadge() const { return badge_; }

private:
    std::shared_ptr<FriendVO> _itemData;
    bool _isAppUser = false;
    bool _avaLoaded = false;
    std::shared_ptr<Avatar> avatar_;
    std::shared_ptr<vp::DisplayObject> badge_;
    std::unique_ptr<TwinButton> clickArea_;
};

// A guest's placeholder card (drawn clip "mcDemoFriendItem").
class DemoFriendItem : public vp::SymbolClip {
public:
    DemoFriendItem();
    ~DemoFriendItem() override;
    void setTapHandler(std::function<void()> onTap);

private:
    std::unique_ptr<TwinButton> clickArea_;
};

}  // namespace velmar
