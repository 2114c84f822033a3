/*
 * Puts small popups up on a test stage, presses their OK button and records what the mapped
 * mediator does in answer: events on the application and module buses, store page calls and
 * requests for player data. build() maps one of the two mediators to the popup, show() brings a
 * popup up and press() closes it and waits until it has left. The mapping comes before the first
 * show(), so that the popup finds its mediator on reaching the stage. The records run on from
 * popup to popup, so a test clears the event log between steps, while the request count adds up.
 */
#include <memory>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "events/AppEvent.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "mobile/StoreStub.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/mediators/SmallPopupMediator.h"
#include "view/slots/popups/mediators/SmallPopupMediatorMobile.h"

namespace velmar::test {
namespace {

// Both calls go into one list, so a test can check their order as well as their number.
struct RecordingStore : StoreStub {
    std::vector<std::string> calls;
    void redirectToApplicationRatePage() override { calls.push_back("rate"); }
    void redirectToApplicationUpdatePage() override { calls.push_back("update"); }
};

// The small popup's mediators of both builds: what reaches the buses, the store
// and the game server when a popup closes and leaves the screen.
class SmallPopupMediatorTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        model->currentUser->uid = "player-7";
        // This balance comes back in the recorded events as the text 4321.
        model->currentUser->credits = 4321;
        injector->mapValue(bus);
        injector->mapValue(moduleBus);
        injector->mapValue(model);
        // The interface is named because deduction from the argument would map the store under
        // RecordingStore, not under IStore.
        injector->mapValue<IStore>(store);
        injector->mapValue(data);
        for (const char* t : {SlotEvent::SLOT_GAME_CLOSED}) bag += bus->addEventListener(t, [this](vp::Event& e) { heard.push_back(e.type()); });
        // The balance is recorded with its payload: a credits value of 4321 gives the event type,
        // a space and 4321, and an event without JSON data ends in "none".
        bag += moduleBus->addEventListener(SlotEvent::UPDATE_CREDITS_INFO, [this](vp::Event& e) {
            const auto& app = static_cast<AppEvent&>(e);
            heard.push_back(e.type() + " " + (app.eventData.json() ? app.eventData.json()->dump() : "none"));
        });
        bag += bus->addEventListener(ServerEvent::REQUEST, [this](vp::Event& e) {
            // Other server requests pass over the same event type, so the method name is compared
            // before counting.
            if (static_cast<ServerEvent&>(e).serverMethod == "userInfo") ++sentUserInfo;
        });
    }
    // Popups go first, while the mediator map still exists; the map goes before the base class
    // tears down the stage it was built on.
    void TearDown() override {
        PopupManager::reset();
        mediators.reset();
        PopupStageTest::TearDown();
    }
    template <class M>
    void build() {
        mediators = std::make_unique<vp::MediatorMap>(stage, injector);
        mediators->mapView<SmallPopup, M>();
    }
    // The popup gets an empty JSON object as its data, and 0.4 virtual seconds pass before it is
    // handed back, so press() meets a popup that has had time to appear.
    std::shared_ptr<SmallPopup> show(const char* kind) {
        auto p = std::make_shared<SmallPopup>();
        p->initInstance(kind, vp::Json::object());
        PopupManager::showPopup(p);
        loop.advance(0.4);
        return p;
    }
    void press(const std::shared_ptr<SmallPopup>& p) {
        click(p->okButton()->base());
        loop.advance(0.4);  // the fade-out, then the popup leaves the screen
    }

    // Declaration order matters from here: the model is built from the bus, and the data service
    // from the bus and the model.
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<ServerDataService> data = std::make_shared<ServerDataService>(bus, model);
    std::unique_ptr<vp::MediatorMap> mediators;
    // Player-data requests sent or waiting in the queue.
    std::size_t userInfoAsked() const { return sentUserInfo + data->queuedCount(); }
    // One log for both buses, in order of arrival.
    std::vector<std::string> heard;
    std::size_t sentUserInfo = 0;
    // Declared last and so destroyed first: the listeners capture this and write to the log and
    // the counter above.
    vp::ConnectionBag bag;
};

TEST_F(SmallPopupMediatorTest, TheBaseMediatorRepublishesTheBalanceOrClosesTheSlot) {
    build<SmallPopupMediator>();
    press(show(SmallPopup::BONUS_CONTENT));
    EXPECT_EQ(heard, std::vector<std::string>{std::string(SlotEvent::UPDATE_CREDITS_INFO) + " 4321"});
    heard.clear();
    press(show(SmallPopup::CONNECTION_PROBLEMS));
    EXPECT_EQ(heard, std::vector<std::string>{SlotEvent::SLOT_GAME_CLOSED}) << "and no balance of its own";
    heard.clear();
    press(show(SmallPopup::RATE_APP_CONTENT));
    EXPECT_TRUE(store->calls.empty()) << "the web build opens no store page";
    // Still zero after three popups, where the device mediator asks once per popup.
    EXPECT_EQ(userInfoAsked(), 0u);
}

TEST_F(SmallPopupMediatorTest, TheDeviceMediatorOpensTheStorePagesAndRefreshesThePlayer) {
    build<SmallPopupMediatorMobile>();
    press(show(SmallPopup::RATE_APP_CONTENT));
    press(show(SmallPopup::UPDATE_APP_CONTENT));
    EXPECT_EQ(store->calls, (std::vector<std::string>{"rate", "update"}));
    const std::string balance = std::string(SlotEvent::UPDATE_CREDITS_INFO) + " 4321";
    // Opening a store page does not replace the balance event: both popups publish it too.
    EXPECT_EQ(heard, (std::vector<std::string>{balance, balance}));
    EXPECT_EQ(userInfoAsked(), 2u) << "one per popup that left the screen";
    heard.clear();
    press(show(SmallPopup::CONNECTION_PROBLEMS));
    EXPECT_EQ(heard, (std::vector<std::string>{SlotEvent::SLOT_GAME_CLOSED}));
    // The count was not cleared: two from the store popups and one from this one.
    EXPECT_EQ(userInfoAsked(), 3u);
}

}  // namespace
}  // namespace velmar::test
