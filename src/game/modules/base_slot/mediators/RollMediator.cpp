/*
 * Hands a reel the slot's picture and sound assets on registration, or null for both without a
 * model, and destroys it on removal.
 */
#include "modules/base_slot/mediators/RollMediator.h"

#include "model/ApplicationModel.h"
#include "modules/base_slot/view/Roll.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void RollMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

void RollMediator::onRegister() {
    view<Roll>().initInstance(model ? model->slotAssetsGroup() : nullptr, model ? model->soundAssetsGroup : nullptr);
}

void RollMediator::onRemove() { view<Roll>().destroy(); }

}  // namespace velmar
