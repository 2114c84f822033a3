/*
 * Builds the resize model at once and initialises it with the view's stage, or with null when
 * there is no view or stage, before binding it; ApplicationModel is only mapped.
 */
#include "controller/startup/PrepareModels.h"

#include "utils/AppResizeModel.h"
#include "model/ApplicationModel.h"
#include "platform/display/Stage.h"

namespace velmar {

PrepareModels::PrepareModels(vp::Injector& injector, const std::shared_ptr<vp::DisplayObjectContainer>& contextView) {
    auto resize = injector.instantiate<AppResizeModel>();
    vp::Stage* stage = contextView ? contextView->stage() : nullptr;
    resize->init(stage ? std::static_pointer_cast<vp::Stage>(stage->sharedFromThis()) : nullptr);
    injector.mapValue(resize);
    injector.mapSingleton<ApplicationModel>();
}

}  // namespace velmar
