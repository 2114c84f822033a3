/*
 * Checks the life of a context: when it starts, what a module context shares with the main one,
 * and what is left after it is disposed or its view tree dies. Commands, mediators and the model
 * write short notes to one log, and the tests compare its lines to see what ran and in which
 * order. A module context takes the main injector as its parent; through it the two share the
 * module bus and the singletons, while each has a bus of its own. Listeners and delayed calls
 * belong to the mediator, command or context that made them and must end with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/core/Tween.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"

using namespace vp;

namespace {

// A global, because the maps create the commands and mediators and a test cannot hand them its
// log. It is set in SetUp() and cleared in TearDown(), so note() may be called only between the
// two.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) { g_log->push_back(s); }

struct Model : EventDispatcher {
    // Notes its own making, which shows when a mapped singleton is first needed.
    Model() { note("model made"); }
};

struct StartupCommand : Command {
    void inject(Injector& in) { model = in.get<Model>(); }
    void execute() override { note("startup command"); }
    std::shared_ptr<Model> model;
};

// A context whose start-up step the test writes.
class TestContext : public Context {
public:
    using Prepare = std::function<void(TestContext&)>;
    TestContext(const std::shared_ptr<DisplayObjectContainer>& view, Prepare p, bool autoStartup = true,
                std::shared_ptr<Injector> parent = nullptr)
        : Context(view, autoStartup, std::move(parent)), prepare(std::move(p)) {}
    Prepare prepare;
    void startup() override {
        note("startup");
        // The test's mappings come before the base start-up, which announces STARTUP_COMPLETE; a
        // start-up command mapped after it would miss the event. A null function means there is
        // nothing to prepare.
        if (prepare) prepare(*this);
        Context::startup();
    }
};

struct CreditsCommand : Command {
    void execute() override { note("credits command for " + event().type()); }
};

struct SlotRoot : Sprite {};
struct QuestIcon : Sprite {};
struct QuestIconMediator : Mediator {
    void onRegister() override { note("quest icon mediator"); }
    void onRemove() override { note("quest icon mediator removed"); }
};

// The module root's mediator listens on every channel and builds the scene.
struct SlotRootMediator : Mediator {
    void inject(Injector& in) { model = in.get<Model>(); }
    void onRegister() override {
        // One listener for each channel: the view, the context's own bus, the shared module bus
        // and the model. The last two outlive the module, so a listener left there would still be
        // called after the disposal.
        listen(view(), "click", [](Event&) { note("slot: click"); });
        listen(bus(), "slot", [](Event&) { note("slot: own bus"); });
        listen(moduleBus(), "spin", [](Event&) { note("slot: spin"); });
        listen(*model, "model", [](Event&) { note("slot: model"); });
        tasks().callLater(1, [] { note("slot: late call"); });
        // Dispatched before the icon is added, so the credits command is noted ahead of the icon's
        // mediator.
        dispatchToModules(Event("SlotEvent.UPDATE_CREDITS_INFO"));
        view<SlotRoot>().addChild(std::make_shared<QuestIcon>());
    }
    // Tells whether the view was still on the stage when the mediator was removed.
    void onRemove() override { note("slot mediator removed, view on stage=" + std::to_string(view().isOnStage())); }
    std::shared_ptr<Model> model;
};

// Waits on the shared module bus for an answer.
struct BonusCommand : Command {
    void inject(Injector& in) { moduleBus = in.get<ModuleBus>(); }
    void execute() override {
        detain();
        listeners() += moduleBus->addEventListener("bonusResult", [](Event&) { note("bonus answered"); });
        // Delayed through the command's own tasks, so the call is dropped if the command goes
        // first.
        tasks().callLater(1, [] { note("bonus: late call"); });
    }
    std::shared_ptr<ModuleBus> moduleBus;
};

struct SpinCommand : Command {
    void execute() override { note("spin command"); }
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    ManualLoop loop;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the loop and the log still exist.
    StagePtr stage = std::make_shared<Stage>();
};

}  // namespace

TEST_F(ContextTest, StartsAtOnceOnStageOrOnArrivalAndItsOneShotStartupCommandRunsOnce) {
    // The two rounds take the two ways to start: a root already on the stage starts the context
    // while it is being made, and a root off the stage starts it on arrival.
    for (bool onStage : {true, false}) {
        log.clear();
        auto root = std::make_shared<Sprite>();
        if (onStage) stage->addChild(root);
        auto context = makeContext<TestContext>(root, [](TestContext& c) {
            c.injector().mapSingleton<Model>();
            // The last argument makes the mapping one-shot.
            c.commandMap().mapEvent<StartupCommand>(Context::STARTUP_COMPLETE, true);
        });
        if (!onStage) {
            EXPECT_TRUE(log.empty());
            stage->addChild(root);
        }
        // the model is made by the command's injection, not by the mapping
        EXPECT_EQ(log, (std::vector<std::string>{"startup", "model made", "startup command"}));
        context->bus().dispatchEvent(Context::STARTUP_COMPLETE);  // a second one runs nothing
        EXPECT_EQ(log.size(), 3u);
        stage->removeChild(root);
    }
}

TEST_F(ContextTest, ModuleContextSharesModuleBusSingletonsAndMainModuleCommands) {
    auto root = stage->add(std::make_shared<Sprite>());
    // The root is on the stage, so the main context has already started here and its mappings are
    // added afterwards.
    auto main = makeContext<TestContext>(root, nullptr);
    main->injector().mapSingleton<Model>();
    main->moduleCommandMap().mapEvent<CreditsCommand>("SlotEvent.UPDATE_CREDITS_INFO");
    // Mapped in the main context only. The icon is added inside the module's root, which lies
    // below the main view, so the main mediator map still serves it.
    main->mediatorMap().mapView<QuestIcon, QuestIconMediator>();

    auto slot = std::make_shared<SlotRoot>();
    auto module = makeContext<TestContext>(
        slot, [](TestContext& c) { c.mediatorMap().mapView<SlotRoot, SlotRootMediator>(); }, true, main->injectorPtr());
    EXPECT_FALSE(module->started());  // waits for its root to reach the stage
    root->addChild(slot);
    // The first "startup" is the main context's, the second the module's. The model is made when
    // the slot mediator is injected, and the mediator then sends the credits event and adds the
    // icon.
    EXPECT_EQ(log, (std::vector<std::string>{"startup", "startup", "model made", "credits command for SlotEvent.UPDATE_CREDITS_INFO",
                                             "quest icon mediator"}));
    EXPECT_EQ(&module->moduleBus(), &main->moduleBus());
    EXPECT_NE(&module->bus(), &main->bus());
    // Model is mapped in the main injector only; the module reaches the same object through its
    // parent.
    EXPECT_EQ(module->injector().get<Model>(), main->injector().get<Model>());

    // the main context's module command also runs for its own module-bus events
    log.clear();
    main->moduleBus().dispatchEvent("SlotEvent.UPDATE_CREDITS_INFO");
    EXPECT_EQ(log, (std::vector<std::string>{"credits command for SlotEvent.UPDATE_CREDITS_INFO"}));
}

TEST_F(ContextTest, ModuleDisposeLeavesNoListenerBehind) {
    auto root = stage->add(std::make_shared<Sprite>());
    auto main = makeContext<TestContext>(root, nullptr);
    main->injector().mapSingleton<Model>();
    main->mediatorMap().mapView<QuestIcon, QuestIconMediator>();
    // Keeps the model alive past the module, so that its listeners can be looked at after the
    // disposal.
    auto model = main->injector().get<Model>();

    auto slot = std::make_shared<SlotRoot>();
    auto module = makeContext<TestContext>(
        slot,
        [](TestContext& c) {
            c.mediatorMap().mapView<SlotRoot, SlotRootMediator>();
            c.moduleCommandMap().mapEvent<SpinCommand>("spin");
            c.commandMap().mapEvent<BonusCommand>("bonusPick");
        },
        true, main->injectorPtr());
    root->addChild(slot);
    // Leaves a detained command waiting on the shared bus, one more thing the disposal has to end.
    module->bus().dispatchEvent("bonusPick");
    auto tween = Tweener::start(slot, 5, {{{1, [](void*) { return 0.0; }, [](void*, double) { note("tween step"); }}, 1}});
    // The tween was started outside the module; adopting its task ties it to the module, so the
    // disposal stops it.
    module->tasks().adopt(tween.task());
    module->tasks().callLater(1, [] { note("module: late call"); });
    log.clear();

    // dispose first, then the root leaves the screen
    module->dispose();
    // The disposal removes the slot's mediator while the view is still on the stage. The icon's
    // mediator belongs to the main context and stays until the slot leaves the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"slot mediator removed, view on stage=1"}));
    EXPECT_FALSE(tween.running());
    // "spin" had both a mediator and a command mapping listening, and "bonusResult" the waiting
    // command.
    for (const char* type : {"spin", "bonusResult"}) EXPECT_FALSE(main->moduleBus().hasEventListener(type)) << type;
    EXPECT_FALSE(model->hasEventListener("model"));
    EXPECT_FALSE(slot->hasEventListener("click"));
    EXPECT_FALSE(module->bus().hasEventListener("slot"));
    root->removeChild(slot);
    EXPECT_EQ(log, (std::vector<std::string>{"slot mediator removed, view on stage=1", "quest icon mediator removed"}));

    log.clear();
    main->moduleBus().dispatchEvent("spin");
    main->moduleBus().dispatchEvent("bonusResult");
    model->dispatchEvent("model");
    // Gives the delayed calls and the tween their chance to run; a note from any of them would
    // show in the log.
    loop.advance(3);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
    module->dispose();  // twice: nothing
}

TEST_F(ContextTest, AModuleRootThatDiesOnTheStageTakesItsListenersAlong) {
    // The view owns its context, so the two die together. This works only if the context does not
    // own its view in turn, as they would then keep each other alive.
    struct HoldingRoot : SlotRoot {
        std::shared_ptr<Context> context;
    };
    auto root = stage->add(std::make_shared<Sprite>());
    auto main = makeContext<TestContext>(root, nullptr);
    main->injector().mapSingleton<Model>();
    auto model = main->injector().get<Model>();
    {
        auto slot = std::make_shared<HoldingRoot>();
        slot->context = makeContext<TestContext>(
            slot,
            [](TestContext& c) {
                c.mediatorMap().mapView<HoldingRoot, SlotRootMediator>();
                c.moduleCommandMap().mapEvent<SpinCommand>("spin");
            },
            true, main->injectorPtr());
        root->addChild(slot);
    }
    // The local reference has to go as well, so that destroying the stage really takes the tree
    // with it.
    root.reset();
    log.clear();
    stage.reset();  // the whole tree goes without leaving the stage first
    // No removal is noted: when the tree simply dies, onRemove() is not called, but the listeners
    // still have to go.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(main->moduleBus().hasEventListener("spin"));
    EXPECT_FALSE(model->hasEventListener("model"));
    // The mediator's late call was due after one frame; it must not run once its owner is gone.
    loop.advance(2);
    EXPECT_TRUE(log.empty()) << log.front();
}
