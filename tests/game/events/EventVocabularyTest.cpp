/*
 * Pins down the event classes as a vocabulary shared by the whole program: how many types each
 * has, how the type texts are spelt, what the constructors default to, and what cloning and the
 * text form carry over. Listeners are found by type text, so a changed or repeated text would
 * misroute events. The relay test joins these parts, sending an event from one dispatcher to
 * another, where a typed listener must still receive the right class and payload.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "events/AppPreloaderEvent.h"
#include "events/ModelEvent.h"
#include "events/PageEvent.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "events/ViewEvent.h"
#include "model/vo/PageVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/EventDispatcher.h"

using namespace velmar;

namespace {
// Works for a class that offers kTypes and kClassName. The caller passes the same set for each
// class, so a text is checked against those of the classes before it as well as its own.
template <class E>
void expectWellFormed(std::size_t count, std::set<std::string>& seen) {
    EXPECT_EQ(E::kTypes.size(), count) << E::kClassName;
    const std::string prefix = std::string(E::kClassName) + ".";
    for (const char* t : E::kTypes) {
        std::string type = t;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // leading "SlotEvent." or the like without scanning the rest.
        EXPECT_EQ(type.rfind(prefix, 0), 0u) << type;
        EXPECT_GT(type.size(), prefix.size());
        // insert reports false when the text is already in the set.
        EXPECT_TRUE(seen.insert(type).second) << "duplicate " << type;
    }
}
}  // namespace

// The counts are written out by hand, so adding or removing a type means changing its number here.
// Together they make 116 distinct texts.
TEST(EventVocabulary, EveryClassHasItsCountOfDistinctClassPrefixedTypes) {
    std::set<std::string> seen;
    expectWellFormed<SlotEvent>(72, seen);
    expectWellFormed<ModelEvent>(8, seen);
    expectWellFormed<SystemEvent>(4, seen);
    expectWellFormed<PopupEvent>(16, seen);
    expectWellFormed<ViewEvent>(2, seen);
    expectWellFormed<SocialDataEvent>(4, seen);
    expectWellFormed<ServerEvent>(3, seen);
    expectWellFormed<PageEvent>(5, seen);
    expectWellFormed<AppPreloaderEvent>(2, seen);
}

// The texts are fixed letter for letter, unusual spellings such as UPADATE and RECIEVED included.
// Correcting one would change the text that listeners are matched on, so it has to fail here
// first.
TEST(EventVocabulary, TypeTextsKeepTheirSpelling) {
    const std::pair<const char*, const char*> cases[] = {
        {SlotEvent::SPIN, "SlotEvent.SPIN"},
        {SlotEvent::UPADATE_APPLICATION, "SlotEvent.UPADATE_APPLICATION"},
        {SlotEvent::CLOSE_BUYCOINS_DAILOG, "SlotEvent.CLOSE_BUYCOINS_DAILOG"},
        {SlotEvent::APPLICATON_RESUMED, "SlotEvent.APPLICATON_RESUMED"},
        {SlotEvent::ACHIEVMENT_DATA_RECIEVED, "SlotEvent.ACHIEVMENT_DATA_RECIEVED"},
        {SlotEvent::IPHONE_RECIEPT_VALIDATED, "SlotEvent.IPHONE_RECIEPT_VALIDATED"},
        {SlotEvent::SLOT_GAME_ADVERT, "SlotEvent.SLOT_GAME_ADVERT"},
        {PopupEvent::RECIEVE_GIFT_REQUEST, "PopupEvent.RECIEVE_GIFT_REQUEST"},
        {PageEvent::TRANSATION_IN_COMPLETE, "PageEvent.TRANSATION_IN_COMPLETE"},
        {PageEvent::TRANSATION_OUT_COMPLETE, "PageEvent.TRANSATION_OUT_COMPLETE"},
        {ModelEvent::QUEST_INFO_UPDATED, "ModelEvent.QUEST_INFO_UPDATED"},
        {SystemEvent::FULL_UNLOCK_APP, "SystemEvent.FULL_UNLOCK_APP"},
        {SocialDataEvent::MULT_USERS_PROFILES_READY, "SocialDataEvent.MULT_USERS_PROFILES_READY"},
        {ViewEvent::STAGE_INFO_IS_READY, "ViewEvent.STAGE_INFO_IS_READY"},
        {ServerEvent::ERROR, "ServerEvent.ERROR"},
        {AppPreloaderEvent::REMOVE, "AppPreloaderEvent.REMOVE"},
    };
    // Compares characters, not pointers, so it doesn't matter where the constants are stored.
    for (auto [actual, expected] : cases) EXPECT_STREQ(actual, expected);
    // The first and last entries also hold the order of the list, which the count and the
    // duplicate check would not notice.
    EXPECT_STREQ(SlotEvent::kTypes.front(), "SlotEvent.GET_INITIAL_DATA");
    EXPECT_STREQ(SlotEvent::kTypes.back(), "SlotEvent.SLOT_GAME_ADVERT");
    EXPECT_STREQ(PopupEvent::kTypes.back(), "PopupEvent.OFFER_ACCEPT_REQUEST");
}

TEST(EventVocabulary, DefaultsOfTheConstructors) {
    SlotEvent s(SlotEvent::SPIN);
    EXPECT_TRUE(s.eventData.isNone());
    EXPECT_FALSE(s.bubbles());
    EXPECT_FALSE(s.cancelable());
    PageEvent p(PageEvent::DATA_READY);
    EXPECT_EQ(p.pageVO, nullptr);
    // Unlike the SlotEvent and AppPreloaderEvent checked here, a PageEvent is cancelable by
    // default.
    EXPECT_TRUE(p.cancelable());
    ServerEvent e(ServerEvent::REQUEST, "userInfo");
    EXPECT_EQ(e.serverMethod, "userInfo");
    EXPECT_TRUE(e.serverData.isNone());
    AppPreloaderEvent a(AppPreloaderEvent::REMOVE);
    EXPECT_FALSE(a.bubbles());
    EXPECT_FALSE(a.cancelable());
}

TEST(EventVocabulary, CloneKeepsClassPayloadAndFlags) {
    auto slot = std::make_shared<SlotVO>();
    slot->slotId = 7;
    // Both flags are true, the opposite of the defaults, so a clone that forgot them would be
    // caught.
    SlotEvent s(SlotEvent::SLOT_GAME_SELECTED, slot, true, true);
    auto c = std::dynamic_pointer_cast<SlotEvent>(s.clone());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type(), SlotEvent::SLOT_GAME_SELECTED);
    // The clone holds the same SlotVO object, not a copy: a change made through one event shows in
    // the other.
    EXPECT_EQ(c->eventData.record<SlotVO>(), slot);
    EXPECT_TRUE(c->bubbles());
    EXPECT_TRUE(c->cancelable());

    ServerEvent err(ServerEvent::ERROR, "basic", std::make_shared<ServerErrorVO>(100, std::string("timeout")));
    // The ticket is set after construction, so a clone built from the constructor's arguments
    // alone would lose it.
    err.ticket = 42;
    auto ce = std::dynamic_pointer_cast<ServerEvent>(err.clone());
    ASSERT_TRUE(ce);
    EXPECT_EQ(ce->serverMethod, "basic");
    EXPECT_EQ(ce->serverData.record<ServerErrorVO>()->errorCode, 100u);
    EXPECT_EQ(ce->ticket, 42u);

    PageEvent pe(PageEvent::CHANGE_PAGE, std::make_shared<PageVO>());
    auto cp = std::dynamic_pointer_cast<PageEvent>(pe.clone());
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->pageVO, pe.pageVO);
    // The temporary original is gone by the end of the statement; the clone is owned by the
    // returned pointer.
    EXPECT_TRUE(std::dynamic_pointer_cast<AppPreloaderEvent>(AppPreloaderEvent(AppPreloaderEvent::RESET).clone()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ModelEvent>(ModelEvent(ModelEvent::MODEL_UPDATED).clone()));
}

TEST(EventVocabulary, RelayedEventReachesTypedListenersWithItsPayload) {
    // A mediator relays the event it heard on its view to a bus: the already-sent
    // event is cloned by the dispatcher and must keep its class and payload.
    vp::EventDispatcher view, bus;
    vp::Json heard;
    (void)view.addEventListener(SlotEvent::LINES_CHANGED, [&](vp::Event& e) { bus.dispatchEvent(e); });
    // A listener object whose method takes SlotEvent& rather than the base event. It is reached
    // only if the clone is still a SlotEvent.
    struct Hub {
        vp::Json* out;
        // Dereferences the JSON payload, so it relies on the event carrying one.
        void on(SlotEvent& e) { *out = *e.eventData.json(); }
    } hub{&heard};
    (void)bus.addEventListener(SlotEvent::LINES_CHANGED, &hub, &Hub::on);
    view.dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(18)));
    EXPECT_EQ(heard, vp::Json(18));
}

// Payloads come between the type and the flags: JSON is written compactly, while a record such as
// PageVO appears as its class name in brackets. The phase is 0 because none of these events has
// been dispatched.
TEST(EventVocabulary, TextFormListsTypePayloadFlagsAndPhase) {
    SlotEvent s(SlotEvent::SPIN_RESULT, vp::Json{{"win", 5}});
    EXPECT_EQ(s.toString(),
              "[SlotEvent type=\"SlotEvent.SPIN_RESULT\" eventData={\"win\":5} bubbles=false cancelable=false "
              "eventPhase=0]");
    ServerEvent e(ServerEvent::RESPONSE, "slotMenu", vp::Json::array());
    EXPECT_EQ(e.toString(),
              "[ServerEvent type=\"ServerEvent.RESPONSE\" serverMethod=\"slotMenu\" serverData=[] bubbles=false "
              "cancelable=false eventPhase=0]");
    PageEvent p(PageEvent::PAGE_CHANGED, std::make_shared<PageVO>());
    EXPECT_NE(p.toString().find("pageVO=[PageVO]"), std::string::npos);
    EXPECT_EQ(AppPreloaderEvent(AppPreloaderEvent::REMOVE).toString(),
              "[AppPreloaderEvent type=\"AppPreloaderEvent.REMOVE\" bubbles=false cancelable=false eventPhase=0]");
}
