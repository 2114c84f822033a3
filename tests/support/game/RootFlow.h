#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DevServer.h"
#include "events/ServerEvent.h"
#include "framework/display/image/ImageBase.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/host/Run.h"
#include "platform/io/Settings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "support/game/StandInGame.h"
#include "utils/AssetGetter.h"
#include "utils/GameSettings.h"
#include "platform/display/TextField.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/components/TopPanel.h"

namespace vt {

// One of the game's roots (`Root::create`) against a stand-in server of the test's
// options, in scratch device folders on the virtual clock, with pointer input and
// every request and answer recorded.
template <class Root>
struct RootFlow : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    std::unique_ptr<ScratchFolder> scratch;
    std::unique_ptr<ScopedDeviceFolders> device;
    std::unique_ptr<velmar::devserver::DevServer> server;
    velmar::GameSettings savedGame = velmar::GameSettings::current();
    vp::Settings savedSettings = vp::Settings::current();
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::unique_ptr<vp::InputRouter> input;
    std::shared_ptr<Root> root;
    std::shared_ptr<velmar::ServerDataService> data;
    std::shared_ptr<velmar::ApplicationModel> model;
    std::shared_ptr<velmar::ApplicationView> view;
    std::vector<std::pair<std::string, vp::Json>> sent;  // method and request, as each leaves
    std::vector<std::string> answered;                    // method of each answer, as it comes
    std::atomic<std::int64_t> serverMs{1'767'000'000'000LL};  // the server's clock once `useServerClock` gave it
    vp::ConnectionBag bag;
    double patience = 15;  // a wait's default budget, in seconds

    static std::filesystem::path package() { return velmar::build::kBuildPackageDir; }
    static bool hasArt() { return std::filesystem::exists(package() / "library.vsm"); }
    // Options of a stand-in server that serves the generated slot art too.
    static velmar::devserver::DevServerOptions servingArt() {
        velmar::devserver::DevServerOptions o;
        o.assetRoot = package().parent_path() / "assets";
        return o;
    }

    // The server and the root, the start left to the test; `onRoot` runs on the
    // root's injector as soon as the root is made.
    void startRoot(velmar::devserver::DevServerOptions options, const std::function<void(vp::Injector&)>& onRoot = {}) {
        startServer(std::move(options));
        if (HasFatalFailure()) return;
        makeRoot(onRoot);
    }
    // The stand-in server of the test's options and the generated art, the game
    // pointed at both.
    void startServer(velmar::devserver::DevServerOptions options) {
        server = std::make_unique<velmar::devserver::DevServer>(std::move(options));
        ASSERT_EQ(server->start(), std::nullopt);
        pointGameAt(*server, package());
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package() / "library.vsm"), "");
    }
    // The root, as the game's main makes it, on `stage`, started as the hosts start
    // it (the launch activation once the root is on the stage); its start requests
    // leave from here.
    void makeRoot(const std::function<void(vp::Injector&)>& onRoot = {}) {
        input = std::make_unique<vp::InputRouter>(*stage);
        root = std::static_pointer_cast<Root>(vp::launchRoot(*stage, [](vp::Stage& s) { return Root::create(s); }));
        vp::Injector& injector = root->context()->injector();
        if (onRoot) onRoot(injector);
        data = injector.get<velmar::ServerDataService>();
        model = injector.get<velmar::ApplicationModel>();
        bag += root->context()->bus().addEventListener(velmar::ServerEvent::REQUEST, [this](vp::Event& e) {
            sent.emplace_back(static_cast<velmar::ServerEvent&>(e).serverMethod, data->currentRequestVars());
        });
        bag += root->context()->bus().addEventListener(velmar::ServerEvent::RESPONSE, [this](vp::Event& e) {
            answered.push_back(static_cast<velmar::ServerEvent&>(e).serverMethod);
        });
        view.reset();
        for (auto& child : root->children())
            if (auto v = std::dynamic_pointer_cast<velmar::ApplicationView>(child)) view = v;
        ASSERT_TRUE(view);
    }
    // Gives the server the test's own clock, `serverMs`, for the test to move on.
    void useServerClock(velmar::devserver::DevServerOptions& options) {
        options.game.clock = [this] { return serverMs.load(); };
    }
    // The scratch and device folders, made before the test's own set-up needs them.
    void makeFolders(const std::string& name) {
        scratch = std::make_unique<ScratchFolder>(name);
        device = std::make_unique<ScopedDeviceFolders>(scratch->path());
    }
    void TearDown() override {
        dropRoot();
        vp::ClipLibrary::instance().clear();
        velmar::ImageBase::clearCache();
        velmar::AssetGetter::clearBitmapCache();
        // Both as they were before the test: a reload would read them afresh, not restore them.
        velmar::GameSettings::set(savedGame);
        vp::Settings::set(savedSettings);
    }

    // The root off the stage and gone, with every listener of the test and popup, as
    // when the game is closed.
    void dropRoot() {
        if (root) stage->removeChild(root);
        bag.clear();
        root.reset();
        view.reset();
        velmar::PopupManager::reset();
    }

    // Frames and network until `done` holds, for at most `seconds` (the fixture's
    // patience unless said) of real and of virtual time.
    bool pump(const std::function<bool()>& done) { return pump(done, patience); }
    bool pump(const std::function<bool()>& done, double seconds) { return pumpUntil(loop, data->http(), done, seconds); }
    bool idle() const { return !data->requestInProgress() && data->queuedCount() == 0; }
    bool settle() { return pump([&] { return idle(); }); }
    int count(const std::string& method) const {
        int n = 0;
        for (auto& [m, b] : sent) n += m == method;
        return n;
    }
    // What has been sent since `mark()` was taken, by method.
    std::size_t mark() const { return sent.size(); }
    std::vector<std::string> methodsSince(std::size_t from) const {
        std::vector<std::string> m;
        for (std::size_t i = from; i < sent.size(); ++i) m.push_back(sent[i].first);
        return m;
    }
    const vp::Json* last(const std::string& method) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == method) return &it->second;
        return nullptr;
    }
    // The whole stage as the player sees it, kept in the test output for review.
    void saveStage(const std::string& name) {
        keepForReview(renderScene(*stage, stage->stageWidth(), stage->stageHeight()), name);
    }
    // The balance the top panel shows.
    std::string creditsShown() const { return view->topPanel()->getChild<vp::TextField>("tfCredits")->text(); }
    // A text field's text inside `clip`, or "<none>" when it holds no such field.
    static std::string text(vp::DisplayObjectContainer& clip, const char* field) {
        auto tf = clip.getChild<vp::TextField>(field);
        return tf ? tf->text() : "<none>";
    }
    // The top popup, when it is a P.
    template <class P>
    std::shared_ptr<P> top() const {
        return std::dynamic_pointer_cast<P>(velmar::PopupManager::getLastPopup());
    }
    // What the server has received: every method in order, the last request of one.
    std::vector<std::string> received() {
        return server->game().locked([](velmar::devserver::GameServer& g) { return g.faults().received(); });
    }
    vp::Json lastReceived(const std::string& method) {
        return server->game().locked([&](velmar::devserver::GameServer& g) { return g.faults().lastRequest(method); });
    }
    std::uint32_t receivedCount(const std::string& method) {
        return server->game().locked([&](velmar::devserver::GameServer& g) { return g.faults().count(method); });
    }
    // The player's balance on the server, under the mode the game asks with.
    std::uint32_t serverCredits() {
        const char* mode = model->isDemoUser ? "native" : "facebook";
        return server->game().locked(
            [&](velmar::devserver::GameServer& g) { return g.players().find(*model->currentUser->uid, mode)->credits; });
    }
};

}  // namespace vt
