/*
 * Turns the leaderboard answer into player records and hands them to the popup in the order
 * received. The listener is in place before the popup's setup runs, and removal destroys the
 * popup's content.
 */
#include "view/slots/popups/mediators/LeaderboardPopupMediator.h"

#include "model/vo/FriendVO.h"
#include "modules/common/events/SlotEvent.h"
#include "view/slots/popups/LeaderboardPopup.h"

namespace velmar {

void LeaderboardPopupMediator::onRegister() {
    listen(moduleBus(), SlotEvent::LEADERBOARD_DATA_RESULT, [this](vp::Event& e) {
        const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
        const vp::Json* list = data ? vp::json::find(*data, "result") : nullptr;
        // Stays empty when "result" is missing or not an array, and initItems is still called with
        // it.
        std::vector<std::shared_ptr<FriendVO>> players;
        if (list && list->is_array())
            for (const vp::Json& p : *list) {
                if (!p.is_object()) continue;
                auto f = std::make_shared<FriendVO>();
                f->avatarPath = vp::json::textField(p, "avatarPath");
                f->uid = vp::json::textField(p, "uid");
                f->userName = vp::json::textField(p, "userName");
                // The rating comes from the answer's "level", while "money" below is read as text,
                // not as a number.
                f->userRating = vp::json::uintField(p, "level");
                f->userMoney = vp::json::textField(p, "money");
                players.push_back(std::move(f));
            }
        view<LeaderboardPopup>().initItems(players);
    });
    view<LeaderboardPopup>().initInstance();
}

void LeaderboardPopupMediator::onRemove() { view<LeaderboardPopup>().destroy(); }

}  // namespace velmar
