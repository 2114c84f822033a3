#include "modules/slotgames/SlotGame.h"

#include "modules/slotgames/SlotGameContext.h"

namespace velmar {

SlotGame::SlotGame(std::string type) : _type(std::move(type)), logger_(_type.empty() ? "SlotGame" : _type) {}

SlotGame::~SlotGame() = default;

void SlotGame::setParentInjector(std::shared_ptr<vp::Injector> injector) {
    parentInjector_ = std::move(injector);
    if (!parentInjector_ || _moduleContext) return;
    auto self = std::static_pointer_cast<vp::DisplayObjectContainer>(sharedFromThis());
    _moduleContext = vp::makeContext<SlotGameContext>(self, true, parentInjector_);
}

void SlotGame::dispose() {
    disposed_ = true;
    if (!_moduleContext) return;
    _moduleContext->dispose();
    _moduleContext.reset();
}

}  // namespace velmar
