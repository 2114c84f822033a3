#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class TwinButton;
class MoneyMachine;
class FriendsBlock;

// The lobby's bottom bar (drawn clip "mcMiddleBlockLobby"): the achievements,
// collect-gifts and send-gifts buttons, the gift badge, the money machine and the
// friends strip. Its buttons dispatch, without data,
// "SlotEvent.ACHIEVMENT_DATA_REQUEST", "PopupEvent.GIFTS_LIST_REQUEST" and
// "PopupEvent.USERS_LIST_REQUEST" on the bar.
class MiddleBarLobby : public vp::SymbolClip {
public:
    MiddleBarLobby();
    ~MiddleBarLobby() override;

    void initInstance() {}
    void destroy() {}
    // Hidden at 0; the text shows the count in both cases.
    void giftCountUpdate(unsigned count);

    const std::shared_ptr<MoneyMachine>& moneyMachine() const { return _moneyMachine; }
    const std::shared_ptr<FriendsBlock>& friendBar() const { return _friendBar; }
    TwinButton& achievementsBtn() const { return *_achievementsBtn; }
    TwinButton& recieveGiftBtn() const { return *_recieveGiftBtn; }
    TwinButton& sendGiftBtn() const { return *_sendGiftBtn; }

private:
    std::unique_ptr<TwinButton> wrap(const char* child, const char* eventClass, const char* type);

    std::unique_ptr<TwinButton> _achievementsBtn;
    std::unique_ptr<TwinButton> _recieveGiftBtn;
    std::unique_ptr<TwinButton> _sendGiftBtn;
    std::shared_ptr<MoneyMachine> _moneyMachine;
    std::shared_ptr<FriendsBlock> _friendBar;
};

}  // namespace velmar
