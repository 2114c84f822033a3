// The slot module's own context on a child of the main injector.
#include <gtest/gtest.h>

#include "model/ApplicationModel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "modules/slotgames/SlotGameMediator.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"
#include "services/ServerDataService.h"

using namespace velmar;

namespace {

class MainContext : public vp::Context {
public:
    using vp::Context::Context;
    // The model and the service are mapped before the base startup runs, so whatever it starts can
    // already find them. Both are given the context's own bus, which the model receives as a plain
    // EventDispatcher.
    void startup() override {
        auto model = std::make_shared<ApplicationModel>(std::static_pointer_cast<vp::EventDispatcher>(injector().get<vp::ContextBus>()));
        injector().mapValue<ApplicationModel>(model);
        injector().mapValue<ServerDataService>(std::make_shared<ServerDataService>(injector().get<vp::ContextBus>(), model));
        vp::Context::startup();
    }
};

}  // namespace

TEST(SlotGameContextTest, StartsOnTheStageWithItsOwnSlotModelAndLeavesNothingOnTheSharedBusAtDispose) {
    vp::ManualLoop loop;
    auto stage = std::make_shared<vp::Stage>();
    auto root = std::make_shared<vp::Sprite>();
    stage->addChild(root);
    auto main = vp::makeContext<MainContext>(root);
    // Counted before the module exists and before the test adds its own listener, so the final
    // comparison fails if either leaves one behind.
    const std::size_t moduleBusListeners = main->moduleBus().listenerCount();
    const std::size_t mainBusListeners = main->bus().listenerCount();
    int initialDataAsked = 0;
    // Must be connected before the module reaches the stage, because the request for initial data
    // is sent while its context starts.
    vp::ScopedConnection asked =
        main->moduleBus().addEventListener(SlotEvent::GET_INITIAL_DATA, [&](vp::Event&) { ++initialDataAsked; });

    auto module = std::make_shared<SlotGame>("slotfruit");
    // Supplying the parent injector is enough for the module to have a context, but that context
    // starts only after addChild.
    module->setParentInjector(main->injectorPtr());
    ASSERT_TRUE(module->moduleContext());
    EXPECT_FALSE(module->moduleContext()->started());  // waits for the stage
    root->addChild(module);
    // Held separately because the module gives up its context in dispose, and the checks after
    // that still need the object.
    auto context = module->moduleContext();
    ASSERT_TRUE(context->started());
    EXPECT_EQ(initialDataAsked, 1);
    // The slot model is mapped in the child injector and stays invisible to the main one, while
    // repeated requests return the same instance. The module bus, in contrast, is shared with the
    // main context.
    EXPECT_TRUE(context->injector().hasOwnMapping<SlotModel>());
    EXPECT_FALSE(main->injector().hasMapping<SlotModel>());
    EXPECT_EQ(context->injector().get<SlotModel>(), context->injector().get<SlotModel>());
    EXPECT_EQ(&context->moduleBus(), &main->moduleBus());
    EXPECT_TRUE(dynamic_cast<SlotGameMediator*>(context->mediatorMap().mediatorOf(*module)));

    module->dispose();
    EXPECT_TRUE(context->disposed());
    EXPECT_FALSE(module->moduleContext());
    EXPECT_EQ(context->mediatorMap().mediatorCount(), 0u);
    root->removeChild(module);
    // The test's own listener has to go first, or the module bus would count one more than at the
    // start.
    asked.disconnect();
    EXPECT_EQ(main->moduleBus().listenerCount(), moduleBusListeners);
    EXPECT_EQ(main->bus().listenerCount(), mainBusListeners);
}
