/*
 * Wires one open slot machine together and takes it apart again. Startup maps the slot model
 * first, then the views to their mediators and the events to their commands, builds the
 * spin-result sequencer on both buses, and only then runs the base startup and asks for the
 * initial data. From there work arrives as events: the module bus carries spins, while the
 * context's own bus carries the double-up and bonus picks. Dispose stops the mediators, then the
 * sequencer, then the base context.
 */
#include "modules/slotgames/SlotGameContext.h"

#include "modules/base_slot/mediators/ControlPanelMediator.h"
#include "modules/base_slot/mediators/FreeSpinBlockMediator.h"
#include "modules/base_slot/mediators/LinesIndicatorMediator.h"
#include "modules/base_slot/mediators/RollMediator.h"
#include "modules/base_slot/mediators/RollsContainerMediator.h"
#include "modules/base_slot/mediators/SpecialPicMediators.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/Roll.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/mediators/WinLinesMediator.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/base_slot/view/pics/BonusPic.h"
#include "modules/base_slot/view/pics/ScatterPic.h"
#include "modules/base_slot/view/pics/WildPic.h"
#include "modules/common/controller/SpinRequestCommand.h"
#include "modules/common/controller/SpinResultController.h"
#include "modules/common/controller/StartBonusGameCommand.h"
#include "modules/common/controller/StartDoubleGameCommand.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/view/BonusGames.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameMediator.h"

namespace velmar {

SlotGameContext::~SlotGameContext() = default;

// The order matters: the root's mediator fetches SlotModel from the injector, so the model is
// mapped before any view can be given a mediator.
void SlotGameContext::startup() {
    injector().mapSingleton<SlotModel>();
    mapViews();
    mapCommands();
    spinResultController_ = std::make_shared<SpinResultController>(injector().get<vp::ContextBus>(), injector().get<vp::ModuleBus>());
    injector().injectInto(*spinResultController_);
    vp::Context::startup();
    // Sent last, so that the mappings, the commands and the sequencer are in place before an
    // answer can come back.
    moduleBus().dispatchEvent(SlotEvent(SlotEvent::GET_INITIAL_DATA));
}

// The slot screen's views, in the order of mapping.
void SlotGameContext::mapViews() {
    auto& map = mediatorMap();
    map.mapView<SlotGame, SlotGameMediator>();
    map.mapView<ControlPanel, ControlPanelMediator>();
    map.mapView<RollsContainer, RollsContainerMediator>();
    map.mapView<Roll, RollMediator>();
    map.mapView<WinLines, WinLinesMediator>();
    map.mapView<LinesIndicator, LinesIndicatorMediator>();
    map.mapView<FreeSpinsBlock, FreeSpinBlockMediator>();
    map.mapView<BonusPic, BonusPicMediator>();
    map.mapView<WildPic, WildPicMediator>();
    map.mapView<ScatterPic, ScatterPicMediator>();
    // The bonus games add their own view mappings to this same map.
    BonusGames::mapMediators(map);
}

// The spin on the module bus (a spin from any part of the application starts it);
// the double-up and bonus picks on the slot's own bus.
void SlotGameContext::mapCommands() {
    moduleCommandMap().mapEvent<SpinRequestCommand, SlotEvent>(SlotEvent::SPIN);
    commandMap().mapEvent<StartDoubleGameCommand, SlotEvent>(SlotEvent::HAND_RESULT);
    commandMap().mapEvent<StartBonusGameCommand, SlotEvent>(SlotEvent::BONUS_CARD_SELECT);
}

void SlotGameContext::dispose() {
    // A second call does nothing, so an explicit dispose may be followed by another one.
    if (disposed()) return;
    // The root's mediator goes first (it stops listening everywhere), then the sequencer.
    mediatorMap().dispose();
    // The pointer is still null when startup has not run. After the reset the accessor returns
    // null to later callers.
    if (spinResultController_) spinResultController_->dispose();
    spinResultController_.reset();
    // The base goes last because the sequencer was built on this context's bus.
    vp::Context::dispose();
}

}  // namespace velmar
