/*
 * Builds a playable slot scene that needs no game server, and parses the command-line option that
 * asks for it. buildSlotDemo() makes a root sprite that owns a DemoContext; the context's
 * startup() binds the model and the local server, maps the commands, loads the art and adds the
 * slot module. With autoplay on, a spin request goes to the module bus, the local server answers
 * it, and the returning input schedules the next spin. Destroying the root sprite disposes the
 * context.
 */
#include "demo/SlotDemo.h"

#include "controller/startup/PrepareControllers.h"
#include "demo/LocalSlotServer.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/movie/MovieLoader.h"
#include "platform/mvc/Context.h"
#include "utils/SoundFactory.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static vp::Logger l("SlotDemo");
    return l;
}

// The root context of the demo: the application model with a player and the open
// slot, the local answer source in the server's place, the answer commands; then
// the slot module, played by a hand that spins whenever the input comes back.
class DemoContext : public vp::Context {
public:
    DemoContext(const std::shared_ptr<vp::DisplayObjectContainer>& view, std::string slot, std::filesystem::path assets,
                bool autoPlay)
        : vp::Context(view), slot_(std::move(slot)), assets_(std::move(assets)), autoPlay_(autoPlay) {}

    // The order matters: model and server are bound before the commands are mapped and the base
    // start-up runs, and the model is filled before the slot module is created.
    void startup() override {
        auto& in = injector();
        auto model = std::make_shared<ApplicationModel>(std::static_pointer_cast<vp::EventDispatcher>(in.get<vp::ContextBus>()));
        in.mapValue<ApplicationModel>(model);
        auto server = std::make_shared<LocalSlotServer>();
        // Bound under the base type, so code that asks for ServerDataService gets the local
        // server.
        in.mapValue<ServerDataService>(std::static_pointer_cast<ServerDataService>(server));
        server->inject(in);
        PrepareControllers(in, commandMap(), moduleCommandMap(), contextView());
        vp::Context::startup();
        // Without the art the context stays up but empty: no module and no autoplay.
        if (!loadSlot(*model)) return;
        auto root = contextView();
        PopupManager::registerContext(*root);
        module_ = std::make_shared<SlotGame>(slot_);
        // Set before the module joins the display list, so that it can already reach the bindings
        // above.
        module_->setParentInjector(injectorPtr());
        root->addChild(module_);
        if (autoPlay_) play();
    }
    // Takes the module down before the popups and the context it relies on. The null check covers
    // a start-up that stopped at missing art.
    void dispose() override {
        if (module_) module_->dispose();
        module_.reset();
        PopupManager::reset();
        vp::Context::dispose();
    }

private:
    bool loadSlot(ApplicationModel& model) {
        // For the slot "slotfruit" this is v1/slotfruit under the asset root.
        const auto folder = assets_ / "v1" / slot_;
        auto bg = vp::MovieLoader::fromFile(folder / "background.vsm");
        auto slotAssets = vp::MovieLoader::fromFile(folder / "assets.vsm");
        auto sounds = vp::MovieLoader::fromFile(folder / "sounds.vsm");
        // Background and slot art are required; a failed sound file is tolerated and merely leaves
        // the sound group unset further down.
        if (!bg.ok() || !slotAssets.ok()) {
            logger().error("no art for {} under {}", slot_, folder.string());
            return false;
        }
        bg.movie->prepare(vp::MovieRole::Background);
        slotAssets.movie->prepare(vp::MovieRole::Assets);
        // Keeps the movies owned by the context, since the model is given only their root groups.
        movies_ = {bg.movie, slotAssets.movie, sounds.movie};
        auto& user = *model.currentUser;
        user.uid = "demo";
        user.credits = 100000;
        user.level = 10;
        user.rating = 0;
        user.maxBetPerLine = 10;
        user.defaultBetPerLine = 1;
        auto slot = std::make_shared<SlotVO>();
        slot->slotId = 1;
        slot->slotName = slot_;
        slot->maxLinesCount = 9;
        slot->rating = 0;
        model.currentSlot = slot;
        // The list and currentSlot share one object, so a change made through either is seen in
        // both.
        model.slotGames = {slot};
        model.setSlotAssetsGroup(slotAssets.movie->root());
        model.bgAssetsGroup = bg.movie->root();
        if (sounds.ok()) {
            sounds.movie->prepare(vp::MovieRole::Sounds);
            model.soundAssetsGroup = sounds.movie->root();
            SoundFactory::registerLibrary(model.soundAssetsGroup);
        }
        return true;
    }

    // Spins again at every return of the input.
    void play() {
        auto& bus = moduleBus();
        // Closes the autoplay loop: each return of the input schedules one spin 1.5 seconds later.
        listeners_ += bus.addEventListener(SpinResultEvent::ALLOW_USER_INPUT, [this](vp::Event&) { spinSoon(1.5); });
        // The module listens on its own bus, so stage resizes are passed on to it. Without a stage
        // this is skipped.
        if (auto* stage = contextView()->stage())
            listeners_ += stage->addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event& e) { moduleBus().dispatchEvent(e); });
        // Starts the loop, as no return of the input has been seen yet.
        spinSoon(0.5);
    }
    // The control panel's own spin (as a downward swipe asks it): it collects a pending win first.
    void spinSoon(double seconds) {
        tasks().callLater(seconds, [this] { moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_SWAP)); });
    }

    std::string slot_;
    std::filesystem::path assets_;
    std::vector<vp::MoviePtr> movies_;
    bool autoPlay_;
    std::shared_ptr<SlotGame> module_;
    vp::ConnectionBag listeners_;
};

// Holds the demo's context for as long as the scene lives.
class DemoRoot : public vp::Sprite {
public:
    // The context is assigned after the sprite is made, so it may still be null here.
    ~DemoRoot() override {
        if (context) context->dispose();
    }
    std::shared_ptr<DemoContext> context;
};

}  // namespace

vp::SpritePtr buildSlotDemo(vp::Stage&, const std::filesystem::path&, const std::filesystem::path& assets,
                            const std::string& slot, bool autoPlay) {
    auto root = std::make_shared<DemoRoot>();
    root->context =
        vp::makeContext<DemoContext>(std::static_pointer_cast<vp::DisplayObjectContainer>(root), slot, assets, autoPlay);
    return root;
}

// Removes a recognised "--demo" pair from argv and returns the slot's folder name, or an empty
// string when there is none or the name is refused. "--demo slot" gives "slotfruit" and "--demo
// slot:abc7" gives "abc7". If the option is repeated, the last recognised value wins.
std::string takeDemoOption(int& argc, char** argv) {
    std::string slot;
    // Next free place in argv, starting after the program name. It never passes the read position,
    // so arguments can be moved down in place.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing "--demo" without a value is not consumed and stays for the host.
        if (a == "--demo" && i + 1 < argc) {
            std::string v = argv[++i];
            if (v == "slot") slot = "slotfruit";
            else if (v.rfind("slot:", 0) == 0 && v.size() > 5) slot = v.substr(5);
            else argv[out++] = argv[i - 1], argv[out++] = argv[i];  // not ours: the host reports it
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    // Keeps the usual null entry after the last argument, now at the shortened end.
    argv[argc] = nullptr;
    // A folder name under the asset root, nothing more.
    for (char c : slot)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    return slot;
}

}  // namespace velmar
