/*
 * Checks how a context creates and removes mediators as views enter and leave the part of the
 * stage below its context view. Views and mediators write to a shared log through note(), and the
 * tests compare that log with the exact expected sequence, so both the events and their order
 * matter. Mediators are made synchronously, either when a view arrives or at the moment its class
 * is mapped. The last test removes a view and then fires the events its mediator listened for,
 * expecting silence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"

using namespace vp;

namespace {

// Set by the fixture around each test; note() dereferences it unchecked.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) { g_log->push_back(s); }

// A view that announces itself from its own added-to-stage listener, as the
// application view does; only its mediator listens for that.
struct ReadyView : Sprite {
    ReadyView() {
        // Attached in the constructor, long before a mediator can exist, yet the test demands that
        // the mediator is registered by the time this runs.
        own_ = addEventListener(DisplayEvents::ADDED_TO_STAGE, [this](Event&) {
            note("view: added to stage");
            // Dispatched on the spot, so it is heard only if onRegister has already attached the
            // "ready" listener.
            dispatchEvent("ready");
        });
    }
    ScopedConnection own_;
};
struct ReadyMediator : Mediator {
    void onRegister() override {
        note("mediator: registered, view on stage=" + std::to_string(view().isOnStage()));
        listen(view(), "ready", [](Event&) { note("mediator: heard ready"); });
    }
    void onRemove() override { note("mediator: removed"); }
};

struct Popup : Sprite {};
struct ShortPopup : Popup {};
struct ShortPopupMobile : ShortPopup {};
// One mediator body for several mappings: Tag::name tells the log entries apart, as in
// "+PopupMediator for early" on registration and "-PopupMediator for early" on removal. Views
// derived from Popup can be read through view<Popup>() as well.
template <class Tag>
struct Named : Mediator {
    void onRegister() override { note(std::string("+") + Tag::name + " for " + view<Popup>().name()); }
    void onRemove() override { note(std::string("-") + Tag::name + " for " + view<Popup>().name()); }
};
struct PopupTag {
    static constexpr const char* name = "PopupMediator";
};
struct ShortTag {
    static constexpr const char* name = "ShortMediator";
};

class Root : public Context {
public:
    using Context::Context;
    std::function<void(Context&)> prepare;
    void startup() override {
        if (prepare) prepare(*this);
        Context::startup();
    }
};

template <class T>
std::shared_ptr<T> named(const char* name) {
    // The name is set before the view goes on the stage, because the mediator logs it as soon as
    // it registers.
    auto v = std::make_shared<T>();
    v->setName(name);
    return v;
}

class MediatorMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        // The context goes first, while the log pointer is still set: a mediator removed during
        // its teardown calls note() from onRemove.
        context.reset();
        g_log = nullptr;
    }
    ManualLoop loop;
    std::vector<std::string> log;
    // Must stay above root, whose initializer uses the stage; members are initialized in the order
    // they are declared.
    StagePtr stage = std::make_shared<Stage>();
    SpritePtr root = stage->add(std::make_shared<Sprite>());
    std::shared_ptr<Root> context;
};

}  // namespace

TEST_F(MediatorMapTest, MediatorRegistersBeforeTheViewsOwnAddedToStageListenerAndBeforeAddChildReturns) {
    context = makeContext<Root>(root);
    context->mediatorMap().mapView<ReadyView, ReadyMediator>();
    auto holder = root->add(std::make_shared<Sprite>());
    // The whole exchange, from registration to "ready", has to finish inside this call, so the
    // entry pushed next comes last.
    holder->addChild(std::make_shared<ReadyView>());  // deep below the context view
    log.push_back("addChild returned");
    EXPECT_EQ(log, (std::vector<std::string>{"mediator: registered, view on stage=1", "view: added to stage",
                                             "mediator: heard ready", "addChild returned"}));
}

TEST_F(MediatorMapTest, ExactViewClassOnly) {
    struct Case {
        std::shared_ptr<Popup> view;
        std::vector<std::string> expected;
    };
    context = makeContext<Root>(root);
    context->mediatorMap().mapView<Popup, Named<PopupTag>>();
    context->mediatorMap().mapView<ShortPopup, Named<ShortTag>>();
    const std::vector<Case> cases = {
        {named<Popup>("base"), {"+PopupMediator for base"}},
        {named<ShortPopup>("short"), {"+ShortMediator for short"}},  // not the base's too
        {named<ShortPopupMobile>("mobile"), {}},                     // derived from a mapped class: nothing
    };
    for (const auto& c : cases) {
        // Earlier views stay on the stage, so clearing the log leaves just the entries of the
        // current case.
        log.clear();
        root->addChild(c.view);
        EXPECT_EQ(log, c.expected) << typeid(*c.view).name();
    }
}

TEST_F(MediatorMapTest, OneMediatorPerViewWhileOnStageBelowTheContextViewAndAtOnceWhenMappedLate) {
    auto early = root->add(named<Popup>("early"));
    auto offStage = named<Popup>("off");
    auto outside = stage->add(named<Popup>("outside"));  // on the stage, not below the context view
    context = makeContext<Root>(root);
    context->mediatorMap().mapView<Popup, Named<PopupTag>>();
    // Mapping looks at views already in place: early qualifies, while off is not on the stage and
    // outside is not below the context view.
    EXPECT_EQ(log, (std::vector<std::string>{"+PopupMediator for early"}));
    EXPECT_EQ(context->mediatorMap().mediatorCount(), 1u);

    log.clear();
    root->addChild(early);  // raised within its parent: the same mediator
    EXPECT_TRUE(log.empty());
    auto box = std::make_shared<Sprite>();
    // The box is still off the stage, so nothing is logged until it is added to root, which brings
    // off its mediator.
    box->addChild(offStage);
    root->addChild(box);
    box->addChild(early);  // re-parented on the stage: it leaves, then arrives again
    // Gives the final "-" entry. Adding early to the stage afterwards logs nothing, since the
    // stage is above the context view.
    box->removeChild(early);
    stage->addChild(early);  // still on the stage, but no longer below the context view
    EXPECT_EQ(log, (std::vector<std::string>{"+PopupMediator for off", "-PopupMediator for early",
                                             "+PopupMediator for early", "-PopupMediator for early"}));
    // The one left belongs to off, inside the box.
    EXPECT_EQ(context->mediatorMap().mediatorCount(), 1u);
    EXPECT_FALSE(context->mediatorMap().hasMediator(*outside));
}

TEST_F(MediatorMapTest, RemovalDetachesEveryListenerTheMediatorAttached) {
    struct Model : EventDispatcher {};
    struct Listening : Mediator {
        // Has to run before onRegister, which dereferences model.
        void inject(Injector& in) { model = in.get<Model>(); }
        void onRegister() override {
            listen(view(), "click", [](Event&) { note("click"); });
            listen(bus(), "bus", [](Event&) { note("bus"); });
            listen(moduleBus(), "module", [](Event&) { note("module"); });
            listen(*model, "model", [](Event&) { note("model"); });
            // Still pending when the view is removed; the test advances the loop afterwards, so a
            // call that outlived the mediator would show in the log.
            tasks().callLater(1, [] { note("late call"); });
        }
        std::shared_ptr<Model> model;
    };
    auto model = std::make_shared<Model>();
    context = makeContext<Root>(root);
    // Mapped before a view is added, because the mediator asks for Model as it is created.
    context->injector().mapValue(model);
    context->mediatorMap().mapView<Popup, Listening>();
    auto view = root->add(std::make_shared<Popup>());
    root->removeChild(view);
    loop.advance(2);
    // The view, both buses and the model all outlive the mediator, so a listener left on one of
    // them would still fire and log.
    view->dispatchEvent("click");
    context->bus().dispatchEvent("bus");
    context->moduleBus().dispatchEvent("module");
    model->dispatchEvent("model");
    // The message is evaluated only when the check fails, and then the log has an entry, so
    // front() never runs on an empty vector.
    EXPECT_TRUE(log.empty()) << log.front();
    for (const char* type : {"bus"}) EXPECT_FALSE(context->bus().hasEventListener(type));
    // Asks the dispatchers directly: the listeners must be gone, not just silent.
    EXPECT_FALSE(context->moduleBus().hasEventListener("module"));
    EXPECT_FALSE(model->hasEventListener("model"));
    EXPECT_FALSE(view->hasEventListener("click"));
}
