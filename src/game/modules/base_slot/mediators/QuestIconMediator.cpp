/*
 * Keeps a quest badge in step with the model's quest, using the model's own event dispatcher.
 */
#include "modules/base_slot/mediators/QuestIconMediator.h"

#include "events/ModelEvent.h"
#include "model/ApplicationModel.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void QuestIconMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

QuestIcon& QuestIconMediator::icon() const { return view<QuestIcon>(); }

void QuestIconMediator::onRegister() {
    if (!model) return;
    auto& events = model->eventDispatcher();
    listen(events, ModelEvent::QUEST_INFO_LOADED, [this](vp::Event&) { fill(); });
    listen(events, ModelEvent::QUEST_INFO_UPDATED, [this](vp::Event&) { icon().updateState(); });
    // The quest may have loaded before this badge appeared, and then no load event would come to
    // fill it.
    if (model->questVO) fill();
}

void QuestIconMediator::fill() {
    // A load event can arrive with no quest in the model; the badge then stays as it was.
    if (!model->questVO) return;
    icon().initView(model->questVO);
    icon().showIfFree();
}

void QuestIconMediator::onRemove() {
    listeners().clear();
    icon().destroy();
}

}  // namespace velmar
