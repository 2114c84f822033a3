#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class QuestIcon;

// Fills a quest badge, in the lobby or in an open slot, from the model's current
// quest and shows it; each new quest refills it, each update of the quest redraws
// its marks. Mapped in the main context, so the slot's badge gets one too.
class QuestIconMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    QuestIcon& icon() const;
    void fill();
    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
