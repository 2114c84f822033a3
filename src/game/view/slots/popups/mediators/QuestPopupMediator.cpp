/*
 * Passes the player's level to the quest popup, starts it and waits for its close event. On close,
 * the model's quest decides what follows: one without an update needs nothing, an updated one is
 * marked viewed, and a completed one also ends the slot game and queues a reward notice.
 */
#include "view/slots/popups/mediators/QuestPopupMediator.h"

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/QuestVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "view/slots/popups/QuestPopup.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

void QuestPopupMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

QuestPopup& QuestPopupMediator::popup() const { return view<QuestPopup>(); }

void QuestPopupMediator::onRegister() {
    // The level goes in before initInstance, so it is already set when the popup initialises.
    if (model && model->currentUser) popup().setUserLvl(static_cast<int>(model->currentUser->level));
    popup().initInstance();
    listen(popup(), "close", [this](vp::Event&) { closeHandler(); });
}

void QuestPopupMediator::onRemove() { popup().destroy(); }

void QuestPopupMediator::closeHandler() {
    auto quest = model ? model->questVO : nullptr;
    if (!quest || !quest->isUpdated) return;
    // An updated but incomplete quest is marked too, so this comes before the completeness test.
    model->markQuestUpdateViewed();
    if (!quest->isComplete) return;
    dispatch(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    // The notice outlives this mediator, which goes with the popup's fade-out:
    // the popup manager shows it when its time comes.
    PopupManager::showPopupLater(NOTIFICATION_DELAY, [reward = quest->reward] {
        auto notice = std::make_shared<SmallPopup>();
        notice->initInstance(SmallPopup::QUEST_COMPLETION_CONTENT, vp::Json{{"reward", reward}});
        return vp::DisplayObjectPtr(notice);
    });
}

}  // namespace velmar
