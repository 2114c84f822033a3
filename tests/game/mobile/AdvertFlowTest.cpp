#include "controller/LockAppCommand.h"
#include "view/components/TopPanel.h"
#include "game/modules/common/view/SlotFlowFixture.h"
#include "platform/display/InputEvents.h"
#include "platform/ext/InterstitialAds.h"

namespace velmar::test {
namespace {

// The device build's adverts on the desktop stand-in, from an open Vampires slot.
struct AdvertFlowTest : SlotFlowTest {
    vp::DisplayObjectPtr advert() const { return stage->getChildByName(vp::InterstitialAdsStandIn::SCREEN_NAME); }
    // The player taps the advert's close button; a new advert is in 2 s later.
    void closeAdvert() {
        auto card = std::static_pointer_cast<vp::DisplayObjectContainer>(
            std::static_pointer_cast<vp::DisplayObjectContainer>(advert())->getChildByName("card"));
        tap(*card->getChildByName("closeButton"), {0, 0});
        ASSERT_FALSE(advert());
        loop.advance(2.5);
    }
    void closeSlot() { root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED)); }
    void collectMoneyMachine() {
        root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::MONEY_MACHINE_COLLECT, EventData(vp::Json(100))));
    }
    void awayFor(double minutes) {
        stage->setActive(false);
        loop.clock().setWallMillis(loop.clock().wallMillis() + static_cast<std::int64_t>(minutes * 60'000));
        stage->setActive(true);
    }
};

TEST_F(AdvertFlowTest, EachReportedMomentShowsAnAdvertThatThePlayerCloses) {
    loop.advance(2.5);
    ASSERT_FALSE(advert()) << "opening a slot only caches one";

    loop.advance(178);
    ASSERT_TRUE(advert()) << "three minutes in the slot";
    saveStage("advert_in_slot");
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), advert());
    input->keyDown(vp::KeyEvent::BACK);
    input->keyUp(vp::KeyEvent::BACK);
    ASSERT_FALSE(advert()) << "the back key closes the advert";
    ASSERT_EQ(view->modulesContainer()->numChildren(), 1) << "and leaves the slot open";
    loop.advance(2.5);
    collectMoneyMachine();
    ASSERT_TRUE(advert()) << "the money machine collected";
    closeAdvert();

    closeSlot();
    ASSERT_TRUE(advert()) << "the slot closed";
    closeAdvert();

    awayFor(1.0);
    EXPECT_FALSE(advert()) << "a minute away is not more than a minute";
    awayFor(1.5);
    ASSERT_TRUE(advert()) << "back after more than a minute";
}

TEST_F(AdvertFlowTest, APurchaseTurnsAdvertsOffUntilAReturnAfterMoreThanAnHour) {
    loop.advance(2.5);
    root->context()->moduleBus().dispatchEvent(
        SlotEvent(SlotEvent::ACCEPT_PAYMENT_FINISH, EventData(vp::Json{{"result", 10000}})));
    loop.advance(180);
    EXPECT_FALSE(advert()) << "the in-slot timer";
    closeSlot();
    EXPECT_FALSE(advert()) << "the slot closed";
    collectMoneyMachine();
    EXPECT_FALSE(advert()) << "the money machine collected";
    awayFor(59);
    EXPECT_FALSE(advert()) << "59 minutes away";
    awayFor(61);
    EXPECT_TRUE(advert()) << "back after more than an hour: on again, shown at once";
}

// A popup and a request's screen lock that come while an advert shows stay
// beneath it, also after a resize: the player closes the advert before the
// answer comes.
TEST_F(AdvertFlowTest, TheAdvertStaysAboveARequestsScreenLock) {
    loop.advance(180.5);
    ASSERT_TRUE(advert()) << "three minutes in the slot";
    // The top panel's coin button, as its mediator hears it: the coin shop opens
    // and asks for its packs.
    view->topPanel()->dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_DATA_REQUEST));
    ASSERT_EQ(LockAppCommand::blockerCount(*stage), 1) << "the shop's request locks the screen";
    stage->setWindowSize(1280, 800);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1).get(), advert().get()) << "the advert is on top";
    saveStage("advert_over_request_lock");
    closeAdvert();
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return LockAppCommand::blockerCount(*stage) == 0; }, 10))
        << "the answer takes the lock away";
}

}  // namespace
}  // namespace velmar::test
