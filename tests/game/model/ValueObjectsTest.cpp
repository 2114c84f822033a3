/*
 * Checks how records are built from loosely typed JSON, where numbers may come as text and keys
 * may be null, of another type or absent. The result depends on the type of the target field, and
 * a missing value often gives something different from an explicit null. Further tests cover
 * values derived from fields, the text dump and the state of freshly constructed objects. Where a
 * record takes its time from the clock, a ManualLoop has to be running before the record is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/vo/BuyCoinVO.h"
#include "model/vo/FriendVO.h"
#include "model/vo/MessageVO.h"
#include "model/vo/NotificationVO.h"
#include "model/vo/PageVO.h"
#include "model/vo/QuestVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Scheduler.h"

using namespace velmar;
using vp::Json;

TEST(ValueObjects, SlotEntryConversionsByFieldType) {
    struct Case {
        Json entry;
        std::uint32_t slotId;
        std::optional<std::string> slotName;
        double rating;  // NaN expected when missing
        std::uint32_t maxLines;
    };
    // Whole-number fields drop fractions (9.9 gives 9), read digits from text ("17" gives 17),
    // wrap negatives (-1 gives 4294967295) and turn unreadable text into 0. Text fields write a
    // number out (5 gives "5") and stay unset for null. A rating of null becomes 0, but a missing
    // one becomes NaN.
    const Case cases[] = {
        {Json{{"id", 3}, {"slotName", "slotfruit"}, {"rating", 12.5}, {"maxLinesCount", 30}}, 3, "slotfruit", 12.5, 30},
        {Json{{"id", "17"}, {"slotName", 5}, {"rating", "40"}, {"maxLinesCount", 9.9}}, 17, "5", 40, 9},
        {Json{{"id", -1}, {"slotName", nullptr}, {"rating", nullptr}, {"maxLinesCount", true}}, 4294967295u,
         std::nullopt, 0, 1},
        {Json{{"id", "abc"}}, 0, std::nullopt, NAN, 0},
        {Json::object(), 0, std::nullopt, NAN, 0},
    };
    for (const auto& c : cases) {
        auto s = SlotVO::fromSlotMenu(c.entry);
        EXPECT_EQ(s->slotId, c.slotId) << c.entry;
        EXPECT_EQ(s->slotName, c.slotName) << c.entry;
        // NaN is unequal even to itself, so a missing rating needs its own check.
        if (std::isnan(c.rating)) EXPECT_TRUE(std::isnan(s->rating)) << c.entry;
        else EXPECT_EQ(s->rating, c.rating) << c.entry;
        EXPECT_EQ(s->maxLinesCount, c.maxLines) << c.entry;
    }
}

TEST(ValueObjects, SlotEntryKeysMapToTheirFields) {
    // Several fields are named differently from their keys: iconUrl fills slotIconURL, startLevel
    // fills availableFromLevel and startKeys fills availableWithKeys.
    auto s = SlotVO::fromSlotMenu(Json::parse(R"({"id":2,"slotName":"slotaztecs","iconUrl":"i/game_logo_2.png",
        "startLevel":4,"startKeys":2,"assetsURL":"v1/a.vsm","bgURL":"v1/b.vsm","soundsURL":"v1/s.vsm",
        "maxLinesCount":18,"stars":3,"rating":55,"fbFreeSpinsId":"fs","fbBigWinId":"bw"})"));
    EXPECT_EQ(s->slotIconURL, "i/game_logo_2.png");
    EXPECT_EQ(s->availableFromLevel, 4u);
    EXPECT_EQ(s->availableWithKeys, 2u);
    EXPECT_EQ(s->assetsURL, "v1/a.vsm");
    EXPECT_EQ(s->bgURL, "v1/b.vsm");
    EXPECT_EQ(s->soundsURL, "v1/s.vsm");
    EXPECT_EQ(s->stars, 3u);
    EXPECT_EQ(s->fbFreeSpinsId, "fs");
    EXPECT_EQ(s->fbBigWinId, "bw");
}

TEST(ValueObjects, FriendQuestAndNotificationConversions) {
    // The same kind of input ends up differently by field: uid 1001 and money 5000 become text,
    // level "7" becomes a number, and rating 1234.9 is cut to 1234.
    auto f = FriendVO::fromFriendsInfo(
        Json{{"uid", 1001}, {"userName", "Ann"}, {"level", "7"}, {"rating", 1234.9}, {"money", 5000}});
    EXPECT_EQ(f->uid, "1001");
    EXPECT_EQ(f->userLevel, 7u);
    EXPECT_EQ(f->userRating, 1234u);
    EXPECT_EQ(f->userMoney, "5000");
    EXPECT_EQ(f->avatarPath, std::nullopt);

    // Progress is absent here and becomes 0, time loses its fraction, and the number 1 counts as
    // true.
    auto q = QuestVO::fromAnswer(Json{{"type", "spins"}, {"time", 3600.7}, {"aim", "10"}, {"isUpdated", 1},
                                      {"isComplete", ""}});
    EXPECT_EQ(q->type, "spins");
    EXPECT_EQ(q->time, 3600);
    EXPECT_EQ(q->aim, 10);
    EXPECT_EQ(q->progress, 0);
    EXPECT_TRUE(q->isUpdated);
    EXPECT_FALSE(q->isComplete);

    auto n = NotificationVO::fromAnswer(Json{{"id", 4}, {"notificationType", "info"}, {"imagePath", "p.png"}});
    EXPECT_EQ(n->id, 4u);
    EXPECT_EQ(n->notificationType, "info");
    EXPECT_EQ(n->imagePath, "p.png");
}

TEST(ValueObjects, BuyCoinParse) {
    // While an offer still has to wait, just the top flag and the waiting time are taken. The id 5
    // and the 100 coins in the same entry are dropped, and their fields keep the value 0.
    auto waiting = BuyCoinVO::parse(Json{{"top", 1}, {"timeToNextOffer", 3600}, {"id", 5}, {"gameMoney", 100}});
    EXPECT_TRUE(waiting->isTopItem);
    EXPECT_EQ(waiting->timeToNextOffer, 3600);
    EXPECT_EQ(waiting->id, 0u);
    EXPECT_EQ(waiting->gameMoney, 0u);
    EXPECT_EQ(waiting->currencySymbol, "");

    auto ready = BuyCoinVO::parse(Json{{"top", 1}, {"timeToNextOffer", 0}, {"id", 5}, {"currencySymbol", "$"},
                                       {"shopId", "velmar.play.price.coins.pack.5"}, {"keys", 2}});
    EXPECT_TRUE(ready->isTopItem);
    EXPECT_EQ(ready->id, 5u);
    EXPECT_EQ(ready->currencySymbol, "$");
    EXPECT_EQ(ready->shopId, "velmar.play.price.coins.pack.5");
    EXPECT_EQ(ready->keys, 2u);

    // A waiting time of false converts to 0, so the entry is read in full. A null currency symbol
    // becomes empty text, whereas the missing realMoney stays unset.
    auto plain = BuyCoinVO::parse(Json{{"id", 7}, {"currencySymbol", nullptr}, {"timeToNextOffer", false}});
    EXPECT_EQ(plain->id, 7u);
    EXPECT_FALSE(plain->isTopItem);
    EXPECT_EQ(plain->timeToNextOffer, 0);
    EXPECT_EQ(plain->currencySymbol, "");
    EXPECT_EQ(plain->realMoney, std::nullopt);
}

TEST(ValueObjects, SocialProfileDerivedFields) {
    // A fixed time in milliseconds is passed to age, so the result does not depend on when the
    // test runs.
    const std::int64_t now = 1'800'000'000'000LL;
    const std::int64_t day = 86'400'000LL;
    SocialDataVO p;
    EXPECT_EQ(p.age(now), 0);
    // One year of age is 365 days of 86,400,000 ms each, so 364 days still give 0. An unset
    // birthday gives 0 as well.
    p.birthday = now - 364 * day;
    EXPECT_EQ(p.age(now), 0);
    p.birthday = now - 365 * day;
    EXPECT_EQ(p.age(now), 1);
    p.firstName = "Guest";
    p.lastName = "Guest";
    EXPECT_EQ(p.fullName(), "Guest Guest");
    p.uid = "100200";
    EXPECT_EQ(p.smallAvatar(), "https://graph.facebook.com/100200/picture?type=square&width=100&height=100");
    FriendVO f;
    f.uid = "7";
    EXPECT_EQ(f.smallAvatar(), "https://graph.facebook.com/7/picture?type=square&width=100&height=100");
}

TEST(ValueObjects, TextFormAndDump) {
    EXPECT_EQ(QuestVO().toString(), "[QuestVO]");
    EXPECT_EQ(UserVO().toString(), "[UserVO]");
    vp::ManualLoop loop;
    NotificationVO n;
    n.id = 3;
    n.notificationType = "money";
    const std::string rule(41, '-');
    // The dump is framed by two rules of 41 dashes, with the record's name ahead of the first.
    // Each field takes one tab-indented line of name, type and value, and unset text is written as
    // null.
    EXPECT_EQ(n.dumpText(), "[NotificationVO] " + rule + "\n\tid:unsigned = 3\n\tnotificationType:text = money\n"
                                "\timagePath:text = null\n" + rule + "\n");
    UserVO u;
    EXPECT_NE(u.dumpText().find("\trating:real = NaN\n"), std::string::npos);
    // Adding a field to the list that UserVO reports, or removing one, means changing this number.
    EXPECT_EQ(u.fields().size(), 22u);
}

TEST(ValueObjects, ConstructionDefaults) {
    MessageVO m;
    EXPECT_EQ(m.message, "Сообщение не указано");
    EXPECT_EQ(m.caption, "Внимание!!!");
    EXPECT_EQ(m.messageType, "info");
    EXPECT_EQ(PageVO().pageData, Json::object());
    // Passing false as page data gives an empty object, the same as passing nothing.
    EXPECT_EQ(PageVO("Lobby", false).pageData, Json::object());
    EXPECT_EQ(PageVO("Lobby", Json{{"a", 1}}).pageData, (Json{{"a", 1}}));
    // QuestVO takes its start time from the clock during construction, so the loop is set to 5000
    // ms first.
    vp::ManualLoop loop(5'000);
    EXPECT_EQ(QuestVO().timeStart, 5'000.0);
    UserVO u;
    EXPECT_TRUE(std::isnan(u.rating));
    EXPECT_EQ(u.credits, 0u);
}
