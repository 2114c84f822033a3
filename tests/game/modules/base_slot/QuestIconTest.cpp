// The quest badge and its mediator on the virtual clock: the icon by type, the
// marks, both forms of the countdown, "needUpdate" at zero and the click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/ModelEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/QuestVO.h"
#include "modules/base_slot/mediators/QuestIconMediator.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/mvc/Context.h"
#include "support/Library.h"

namespace velmar {
namespace {

// A quest received now with `seconds` left.
std::shared_ptr<QuestVO> quest(std::int32_t seconds, const char* type = QuestVO::QUEST_TYPE_SPINS) {
    auto q = std::make_shared<QuestVO>();
    q->type = std::string(type);
    q->time = seconds;
    return q;
}

TEST(QuestIconText, CountdownInHoursAndMinutesOrMinutesAndSeconds) {
    vp::ManualLoop loop;
    struct Case {
        std::int32_t time;
        double after;  // seconds since receipt
        const char* shown;
    };
    const Case cases[] = {
        {5400, 0, "01h 30m"},   {3600, 0, "01h 00m"}, {3599, 0, "59m 59s"},  {59, 0, "00m 59s"},
        {360000, 0, "100h 00m"}, {20, 10.5, "00m 09s"}, {20, 10.4, "00m 10s"}, {20, 25, "00m 00s"},
        {-5, 0, "00m 00s"},     {3661, 1, "01h 01m"},
    };
    for (const Case& c : cases) {
        auto q = quest(c.time);
        q->timeStart -= c.after * 1000;
        EXPECT_EQ(QuestIcon::getTimeLeft(*q), c.shown) << c.time << " s, " << c.after << " s later";
    }
    EXPECT_EQ(QuestIcon::twoDigitNumber(7), "07");
    EXPECT_EQ(QuestIcon::twoDigitNumber(0), "00");
    EXPECT_EQ(QuestIcon::twoDigitNumber(42), "42");
}

TEST(QuestIconText, IconFrameByType) {
    const std::pair<const char*, int> table[] = {{"money", 1}, {"fiveInARow", 2}, {"double", 3}, {"spins", 4}, {"bonus", 5},
                                                 {"stars", 6}, {"levels", 7},     {"jackpot", 1}, {"", 1}};
    for (auto [type, frame] : table) EXPECT_EQ(QuestIcon::getIconFrameByType(type), frame) << type;
}

// The badge alone in a context holding the application model, as the main context maps it.
class BadgeContext : public vp::Context {
public:
    using vp::Context::Context;
    void startup() override {
        auto bus = std::static_pointer_cast<vp::EventDispatcher>(injector().get<vp::ContextBus>());
        injector().mapValue<ApplicationModel>(std::make_shared<ApplicationModel>(bus));
        mediatorMap().mapView<QuestIcon, QuestIconMediator>();
        vp::Context::startup();
    }
};

class QuestIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.loaded());
        PopupManager::registerContext(*stage);
        stage->addChild(root);
        context = vp::makeContext<BadgeContext>(root);
        model = context->injector().get<ApplicationModel>();
        badge = std::make_shared<QuestIcon>();
        badge->setVisible(false);
        asks = badge->addEventListener(QuestIcon::EVENT_NEED_UPDATE, [this](vp::Event&) { ++needUpdates; });
    }
    void TearDown() override {
        context->dispose();
        PopupManager::reset();
    }
    void answer(std::int32_t time, const char* type = "spins", bool updated = false, bool complete = false) {
        model->parseQuestInfo(vp::Json{{"type", type},      {"time", time},         {"aim", 50},
                                       {"progress", 10},    {"reward", 1000},       {"isUpdated", updated},
                                       {"isComplete", complete}});
    }
    std::string text() const { return badge->timerText()->text(); }
    // "n" for the new mark, "c" for the complete one, "-" for neither.
    std::string marks() const {
        std::string s;
        if (badge->newMark()->visible()) s += 'n';
        if (badge->completeMark()->visible()) s += 'c';
        return s.empty() ? "-" : s;
    }

    vp::ManualLoop loop;
    vt::GeneratedLibrary library;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> root = std::make_shared<vp::Sprite>();
    std::shared_ptr<BadgeContext> context;
    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<QuestIcon> badge;
    vp::ScopedConnection asks;
    int needUpdates = 0;
};

TEST_F(QuestIconTest, HiddenWithoutAQuestThenFilledShownAndCountedDownEachSecond) {
    root->addChild(badge);
    EXPECT_FALSE(badge->visible());
    const std::string drawn = text();
    loop.advance(3);
    EXPECT_EQ(text(), drawn) << "no countdown before the first quest";
    EXPECT_FALSE(badge->mouseEnabled());

    answer(5400, "double");
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(badge->icon()->currentFrame(), 3);
    EXPECT_EQ(text(), drawn) << "the drawn text until the first tick";
    loop.advance(1.01);
    EXPECT_EQ(text(), "01h 29m");
    loop.advance(59);
    EXPECT_EQ(text(), "01h 29m");
    loop.advance(1);
    EXPECT_EQ(text(), "01h 28m");

    // A new quest keeps the running timer: the next tick shows its time.
    answer(65, "levels");
    EXPECT_EQ(badge->icon()->currentFrame(), 7);
    loop.advance(1);
    EXPECT_EQ(text(), "01m 04s");
    EXPECT_EQ(needUpdates, 0);
}

TEST_F(QuestIconTest, AQuestAlreadyInTheModelFillsTheBadgeAtOnceAndZeroAsksEverySecond) {
    answer(2);
    root->addChild(badge);
    EXPECT_TRUE(badge->visible());
    loop.advance(1.01);
    EXPECT_EQ(text(), "00m 01s");
    EXPECT_EQ(needUpdates, 0);
    loop.advance(1);
    EXPECT_EQ(text(), "00m 00s");
    EXPECT_EQ(needUpdates, 1);
    loop.advance(3);
    EXPECT_EQ(needUpdates, 4) << "again on every tick that reads zero";
    answer(30);
    loop.advance(1);
    EXPECT_EQ(text(), "00m 29s");
    EXPECT_EQ(needUpdates, 4);

    // Removed: no more ticks, nothing heard from the model.
    root->removeChild(badge);
    loop.advance(40);
    EXPECT_EQ(text(), "00m 29s");
    EXPECT_EQ(needUpdates, 4);
}

TEST_F(QuestIconTest, MarksFollowTheQuestAndItsSeenUpdate) {
    root->addChild(badge);
    answer(100, "stars", true, true);  // complete, not seen
    EXPECT_DOUBLE_EQ(badge->icon()->alpha(), 0.5);
    EXPECT_EQ(marks(), "c");
    model->markQuestUpdateViewed();
    EXPECT_EQ(marks(), "-");
    EXPECT_DOUBLE_EQ(badge->icon()->alpha(), 0.5);

    answer(100, "money", true, false);  // a new quest, not seen
    EXPECT_DOUBLE_EQ(badge->icon()->alpha(), 1);
    EXPECT_EQ(marks(), "n");
    answer(100, "money", false, false);
    EXPECT_EQ(marks(), "-");
}

TEST_F(QuestIconTest, AClickOpensTheQuestPopupOverTheLocker) {
    root->addChild(badge);
    vp::PointerEvent click(vp::PointerEvent::CLICK, 10, 10, 10, 10, false);
    badge->dispatchEvent(click);
    EXPECT_EQ(PopupManager::popupCount(), 0u) << "no quest, no popup";
    answer(100);
    EXPECT_TRUE(badge->mouseEnabled());
    EXPECT_FALSE(badge->mouseChildren());
    EXPECT_TRUE(badge->useHandCursor());
    badge->dispatchEvent(click);
    EXPECT_EQ(PopupManager::popupCount(), 1u);
    EXPECT_TRUE(PopupManager::locker());
    loop.advance(10);
    EXPECT_EQ(PopupManager::popupCount(), 1u) << "no automatic close";
}

}  // namespace
}  // namespace velmar
