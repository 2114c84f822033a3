/*
 * Replies on the module bus with the credits and level the model holds at that moment.
 */
#include "controller/GetInitialDataCommand.h"

#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void GetInitialDataCommand::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    moduleBus_ = in.get<vp::ModuleBus>();
}

void GetInitialDataCommand::execute() {
    // A current user must exist by now, since the pointer is dereferenced directly.
    const auto& user = *model_->currentUser;
    moduleBus_->dispatchEvent(
        SlotEvent(SlotEvent::SET_INITIAL_DATA, vp::Json{{"credits", user.credits}, {"level", user.level}}));
}

}  // namespace velmar
