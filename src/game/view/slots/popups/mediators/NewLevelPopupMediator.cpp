/*
 * When the mediator is registered, its popup's level data is matched against the model's slots,
 * and the slot found is handed to the popup; removal destroys the popup.
 */
#include "view/slots/popups/mediators/NewLevelPopupMediator.h"

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "platform/mvc/Injector.h"
#include "view/slots/popups/NewLevelPopup.h"

namespace velmar {

void NewLevelPopupMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

void NewLevelPopupMediator::onRegister() { checkNewGameUnlocked(); }

void NewLevelPopupMediator::onRemove() { view<NewLevelPopup>().destroy(); }

void NewLevelPopupMediator::checkNewGameUnlocked() {
    auto& popup = view<NewLevelPopup>();
    const LevelDataVO& level = popup.lvlData();
    if (level.newGameUnlocked == 0 || !model) return;
    // Null entries are skipped; if no slot opens at exactly this level, the popup gets no game
    // data.
    for (const auto& slot : model->slotGames)
        if (slot && slot->availableFromLevel == level.levelNumber) {
            popup.setUnlockedGameData(*slot);
            return;
        }
}

}  // namespace velmar
