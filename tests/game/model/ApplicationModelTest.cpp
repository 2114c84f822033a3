/*
 * Feeds server answers and direct updates into one ApplicationModel, then compares the stored
 * fields and the exact order of the events on its bus. The recorder is emptied by each take(), so
 * an expectation covers just the steps since the previous one. The slot list and a user answer
 * must both arrive before the model reports ready, and a later answer of either kind reports it
 * again. A manual loop controls the time used for the gift window, and the gift memory is written
 * to a scratch device folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "events/ModelEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/LevelDataVO.h"
#include "model/vo/NotificationVO.h"
#include "model/vo/QuestVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/io/KeyValueStore.h"
#include "utils/AssetGetter.h"

using namespace velmar;
using vp::Json;

namespace {

// Records every model event in order, with a short name.
struct Recorder {
    // Subscribes to each listed type with a lambda that captures this, so a Recorder must stay
    // where it was constructed. The prefix is cut by length: 11 characters off
    // "ModelEvent.MODEL_UPDATED" leave "MODEL_UPDATED". A type name shorter than the prefix would
    // make substr throw.
    explicit Recorder(vp::EventDispatcher& bus) {
        for (const char* t : ModelEvent::kTypes)
            bag += bus.addEventListener(t, [this](vp::Event& e) {
                events.push_back(e.type().substr(std::string("ModelEvent.").size()));
            });
    }
    // Hands over the recorded names and leaves an empty list behind, so a test also calls it just
    // to drop events it does not care about.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    vp::ConnectionBag bag;
};

// A complete start answer. Its numbers differ from key to key, such as 11, 12 and 13 for the three
// achievements, so a value stored in the wrong field shows up.
Json userAnswer() {
    return Json::parse(R"({"money":1000,"keys":3,"rating":250.5,"nextLevelRating":500,"currentLevelRating":100,
        "level":4,"serverTime":"2026-12-26 05:00:00","lastBonusTime":"2026-12-26 04:00:00","giftsCount":2,
        "giftRecievedAchievment":11,"giftSendAchievment":12,"likeAchievment":13,"needScratchCard":true,
        "maxBetPerLine":50,"defaultBetPerLine":5,"moneyMachineSpeed":10,"moneyMachineBank":600,
        "notifications":[{"id":1,"notificationType":"money"},{"id":2,"notificationType":"info","imagePath":"n.png"}]})");
}

// Member order matters here: the folders and the loop exist before the model, and the recorder
// subscribes last, so events sent during the model's construction would not be recorded.
// Destruction runs the other way round, so the recorder goes before the model and the bus.
class ApplicationModelTest : public ::testing::Test {
protected:
    vt::ScratchFolder folder{"model"};
    vt::ScopedDeviceFolders devices{folder.path()};
    vp::ManualLoop loop;
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    ApplicationModel model{bus};
    Recorder rec{*bus};
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(ApplicationModelTest, SlotsBeforeUserOpensTheGateWithTheUserAnswer) {
    // The slot list alone is kept silently. The user answer then sends its own four events first,
    // and the ready event follows with a second MODEL_UPDATED.
    model.parseSlotsData(Json::array({Json{{"id", 1}}, Json{{"id", 2}}}));
    EXPECT_EQ(rec.take(), V{});
    model.parseUserData(userAnswer());
    EXPECT_EQ(rec.take(), (V{"MODEL_UPDATED", "MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED",
                            "MODEL_IS_READY", "MODEL_UPDATED"}));
    ASSERT_EQ(model.slotGames.size(), 2u);
    EXPECT_EQ(model.slotGames[1]->slotId, 2u);
}

TEST_F(ApplicationModelTest, UserBeforeSlotsAndLaterAnswersReopenTheGate) {
    model.parseUserData(userAnswer());
    EXPECT_EQ(rec.take(), (V{"MODEL_UPDATED", "MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED"}));
    model.parseSlotsData(Json::array({Json{{"id", 1}}}));
    EXPECT_EQ(rec.take(), (V{"MODEL_IS_READY", "MODEL_UPDATED"}));
    model.parseSlotsData(Json::array());  // a second catalogue replaces the first
    EXPECT_EQ(rec.take(), (V{"MODEL_IS_READY", "MODEL_UPDATED"}));
    EXPECT_TRUE(model.slotGames.empty());
    // Unlike parseUserData, the guest answer does not begin with MODEL_UPDATED; the single one in
    // this sequence belongs to the ready event.
    model.parseDemoUserData(Json{{"uid", "guest-1"}, {"money", 5}});
    EXPECT_EQ(rec.take(), (V{"MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED", "MODEL_IS_READY",
                            "MODEL_UPDATED"}));
}

TEST_F(ApplicationModelTest, ListenersOfUpdatedSeeTheNewDataBeforeTheChangeEvents) {
    std::vector<std::uint32_t> seen;
    // The credits are read while the event is being sent, so the value 1000 proves the fields were
    // filled beforehand. No slot list has arrived, so there is no ready event and no second
    // MODEL_UPDATED, and exactly one value is expected.
    auto c = bus->addEventListener(ModelEvent::MODEL_UPDATED, [&](vp::Event&) { seen.push_back(model.currentUser->credits); });
    model.parseUserData(userAnswer());
    EXPECT_EQ(seen, std::vector<std::uint32_t>{1000});
}

TEST_F(ApplicationModelTest, StartAnswerFillsTheUserAndRefreshLeavesStartOnlyFields) {
    // Kept to show that the answer fills the existing user object instead of replacing it. The
    // reference u below relies on this, as it is still read after the refresh.
    auto user = model.currentUser;
    model.parseUserData(userAnswer());
    const UserVO& u = *model.currentUser;
    EXPECT_EQ(model.currentUser, user);
    EXPECT_EQ(u.credits, 1000u);
    EXPECT_EQ(u.keys, 3u);
    EXPECT_EQ(u.rating, 250.5);
    EXPECT_EQ(u.level, 4u);
    EXPECT_EQ(u.lastTimeBonusRecieved, "2026-12-26 04:00:00");
    EXPECT_EQ(u.hasGiftRecievedAchievment, 11u);
    EXPECT_EQ(u.hasLikeAchievment, 13u);
    EXPECT_TRUE(u.needScratchCard);
    EXPECT_EQ(u.machineSpeed, 10u);
    EXPECT_EQ(u.machineBank, 600u);
    ASSERT_EQ(u.notificationsArray.size(), 2u);
    EXPECT_EQ(u.notificationsArray[1]->imagePath, "n.png");
    rec.take();

    // A refresh carrying just two keys. The credits wrap into the unsigned field, -5 becoming
    // 4294967296 - 5 = 4294967291, whereas updateCredits stops at 0. The missing keys value turns
    // into 0 and the missing rating into NaN, while the scratch card flag, the achievements and
    // the notifications stay as the start answer left them.
    model.updateUserData(Json{{"money", -5}, {"level", 5}});
    EXPECT_EQ(rec.take(), (V{"MODEL_UPDATED", "MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED"}));
    EXPECT_EQ(u.credits, 4294967291u);
    EXPECT_EQ(u.level, 5u);
    EXPECT_TRUE(std::isnan(u.rating));  // a missing key resets its field
    EXPECT_EQ(u.keys, 0u);
    EXPECT_TRUE(u.needScratchCard);
    EXPECT_EQ(u.hasLikeAchievment, 13u);
    EXPECT_EQ(u.notificationsArray.size(), 2u);
}

TEST_F(ApplicationModelTest, GuestAnswerMakesAFreshGuestProfile) {
    // Holding the old profile keeps its address in use, so the later pointer comparison reliably
    // tells a new object from a refilled one.
    auto old = std::make_shared<SocialDataVO>();
    old->firstName = "Old";
    model.currentUser->socialProfile = old;
    model.parseDemoUserData(Json{{"uid", "G-123"}, {"money", 10}});
    EXPECT_TRUE(model.isDemoUser);
    EXPECT_EQ(model.currentUser->uid, "G-123");
    ASSERT_TRUE(model.currentUser->socialProfile);
    EXPECT_NE(model.currentUser->socialProfile, old);
    EXPECT_EQ(model.currentUser->socialProfile->uid, "G-123");
    EXPECT_EQ(model.currentUser->credits, 10u);
}

TEST_F(ApplicationModelTest, FriendsAndQuestAnswers) {
    // The key "freindAchievment" has to be spelled exactly like this, as it is the one the model
    // reads into hasFriendsAchievment.
    model.updateFriendsData(Json{{"freindAchievment", 9}, {"friends", Json::array({Json{{"uid", "a"}}, Json{{"uid", "b"}}})}});
    EXPECT_EQ(rec.take(), V{"MODEL_FRIENDS_UPDATED"});
    EXPECT_EQ(model.currentUser->hasFriendsAchievment, 9u);
    ASSERT_EQ(model.currentUser->userFriends.size(), 2u);
    // An answer without a friends list empties the stored list rather than leaving the previous
    // two friends in it.
    model.updateFriendsData(Json::object());
    EXPECT_TRUE(model.currentUser->userFriends.empty());
    rec.take();

    // Compared by address below: the event must carry the model's own quest object, not a copy of
    // it.
    QuestVO* loaded = nullptr;
    auto c = bus->addEventListener(ModelEvent::QUEST_INFO_LOADED,
                                   [&](vp::Event& e) { loaded = static_cast<ModelEvent&>(e).eventData.record<QuestVO>().get(); });
    model.parseQuestInfo(Json{{"type", "spins"}, {"aim", 10}, {"progress", 2}});
    EXPECT_EQ(rec.take(), V{"QUEST_INFO_LOADED"});
    EXPECT_EQ(loaded, model.questVO.get());
}

TEST_F(ApplicationModelTest, QuestProgressCompletesOnce) {
    model.updateQuestProgress(5);  // no quest: nothing
    EXPECT_EQ(rec.take(), V{});
    model.parseQuestInfo(Json{{"aim", 10}, {"progress", 2}});
    rec.take();
    // With an aim of 10, a progress of 9 is silent, 10 completes the quest and is announced, and
    // 12 is stored without a second announcement.
    model.updateQuestProgress(9);
    EXPECT_EQ(rec.take(), V{});
    model.updateQuestProgress(10);
    EXPECT_EQ(rec.take(), V{"QUEST_INFO_UPDATED"});
    EXPECT_TRUE(model.questVO->isComplete);
    EXPECT_TRUE(model.questVO->isUpdated);
    model.updateQuestProgress(12);
    EXPECT_EQ(rec.take(), V{});
    EXPECT_EQ(model.questVO->progress, 12);
    // Viewing clears isUpdated and is announced with the same event as completion, so listeners
    // have to look at the flags to tell the two apart.
    model.markQuestUpdateViewed();
    EXPECT_FALSE(model.questVO->isUpdated);
    EXPECT_EQ(rec.take(), V{"QUEST_INFO_UPDATED"});
}

TEST_F(ApplicationModelTest, CountUpdatesWithSignedDeltas) {
    // Written to the field directly, so no event is recorded before the first update. With true as
    // the second argument the amount is added to the balance; without it the amount becomes the
    // new balance.
    model.currentUser->credits = 1000;
    model.updateCredits(-250, true);
    EXPECT_EQ(model.currentUser->credits, 750u);
    EXPECT_EQ(rec.take(), V{"MODEL_CREDITS_CHANGED"});
    model.updateCredits(750);  // unchanged value still announced
    EXPECT_EQ(rec.take(), V{"MODEL_CREDITS_CHANGED"});
    model.updateCredits(-1000, true);  // more than the balance holds: held at 0, not wrapped
    EXPECT_EQ(model.currentUser->credits, 0u);
    model.currentUser->credits = 4294967290u;
    // The sum would be 4294967390, which is above the 32-bit maximum, so the balance stops at
    // 4294967295.
    model.updateCredits(100, true);
    EXPECT_EQ(model.currentUser->credits, 4294967295u);
    // The quiet addition keeps the same bounds and announces nothing.
    rec.take();
    model.currentUser->credits = 4294967290u;
    model.addCredits(100);
    EXPECT_EQ(model.currentUser->credits, 4294967295u);
    // This is minus 2^32, which a 32-bit parameter could not hold. Added to 4294967295 it gives
    // -1, and the balance is held at 0.
    model.addCredits(-4294967296LL);
    EXPECT_EQ(model.currentUser->credits, 0u);
    EXPECT_TRUE(rec.take().empty());
    model.updateKeys(2, true);
    EXPECT_EQ(model.currentUser->keys, 2u);
    model.currentUser->rating = 10;
    model.updateRating(2.5, true);
    EXPECT_EQ(model.currentUser->rating, 12.5);
    rec.take();
    model.fireUpdateEvent();
    EXPECT_EQ(rec.take(), (V{"MODEL_UPDATED", "MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED"}));
    // Neither a slot list nor a user answer was parsed in this test, so init reports ready without
    // waiting for them.
    model.init();
    EXPECT_EQ(rec.take(), (V{"MODEL_IS_READY", "MODEL_UPDATED"}));
}

TEST_F(ApplicationModelTest, LevelUpTakesTheLevelFields) {
    LevelDataVO d;
    d.levelNumber = 6;
    d.maxBetPerLine = 80;
    d.nextLevelRating = 900;
    d.currentLevelRating = 600;
    // A level-up sends the same four events as a full refresh, although the record sets no credits
    // or keys here.
    model.updateUserLevel(d);
    EXPECT_EQ(model.currentUser->level, 6u);
    EXPECT_EQ(model.currentUser->maxBetPerLine, 80u);
    EXPECT_EQ(model.currentUser->nextLevelRating, 900.0);
    EXPECT_EQ(rec.take(), (V{"MODEL_UPDATED", "MODEL_CREDITS_CHANGED", "MODEL_KEYS_CHANGED", "MODEL_RATING_CHANGED"}));
}

namespace {
std::shared_ptr<FriendVO> friendOf(const char* uid, bool installed) {
    auto f = std::make_shared<FriendVO>();
    f->uid = uid;
    f->installed = installed;
    return f;
}
// Dereferences each uid without checking it, so the list must hold only friends whose uid is set.
std::vector<std::string> uids(const std::vector<std::shared_ptr<FriendVO>>& list) {
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(*f->uid);
    return out;
}
}  // namespace

TEST_F(ApplicationModelTest, GiftWindowAndOrderOfOfferedFriends) {
    auto profile = std::make_shared<SocialDataVO>();
    profile->fbFriends = {friendOf("a", true), friendOf("b", false), friendOf("c", true), friendOf("d", false)};
    model.currentUser->socialProfile = profile;
    // Installed friends come first with the later one ahead, and the others follow in their
    // original order. It is as if a, then c, were put at the front while b and d were added at the
    // end.
    EXPECT_EQ(uids(model.getFriendsForSendGiftPopup()), (V{"c", "a", "b", "d"}));

    // Sends to one installed and one not installed friend, so the waiting time is checked for both
    // groups.
    model.recordFriendsGiftSent({profile->fbFriends[0], profile->fbFriends[1]});
    EXPECT_EQ(uids(model.getFriendsForSendGiftPopup()), (V{"c", "d"}));
    // The steps are in seconds: 43200 is 12 × 3600, and the two advances add up to exactly that.
    loop.advance(43200.0 - 0.001);  // 1 ms short of twelve hours: still left out
    EXPECT_EQ(uids(model.getFriendsForSendGiftPopup()), (V{"c", "d"}));
    loop.advance(0.001);  // exactly twelve hours: offered again
    EXPECT_EQ(uids(model.getFriendsForSendGiftPopup()), (V{"c", "a", "b", "d"}));
}

TEST_F(ApplicationModelTest, GiftMemoryKeepsOnlyTheNewestSendAndToleratesOddRecords) {
    auto store = vp::KeyValueStore::open("friendsGifts");
    // Three odd records: one without a uid, one whose gifts are not a list, and a bare number.
    // Sending to "a" must reuse the second record and replace its "junk", leaving the list at
    // three entries in the same order.
    store->set("friends", Json::array({Json::object(), Json{{"uid", "a"}, {"gifts", "junk"}}, 5}));
    auto a = friendOf("a", false);
    model.recordFriendsGiftSent({a});
    loop.advance(10);
    model.recordFriendsGiftSent({a});
    const Json& list = *store->get("friends");
    ASSERT_EQ(list.size(), 3u);
    // The sends were ten seconds apart and just the second time remains. The loop has not moved
    // since then, so its clock still shows that moment.
    EXPECT_EQ(list[1]["gifts"], Json::array({static_cast<double>(loop.clock().wallMillis())}));

    // The memory is on the device: a fresh read of the store file sees it.
    const auto file = store->file();
    // Gives up the test's own handle before opening the store again. The list reference above
    // points into the old store and must not be used from here on, and the file path had to be
    // taken while the handle was still set.
    store.reset();
    auto reread = vp::KeyValueStore::open("friendsGifts");
    ASSERT_TRUE(reread->get("friends"));
    EXPECT_EQ((*reread->get("friends"))[1]["uid"], "a");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ApplicationModelTest, SettingTheAssetsMovieClearsTheClipPictures) {
    auto root = std::make_shared<vp::Sprite>();
    auto clip = std::make_shared<vp::Bitmap>(std::make_shared<vp::BitmapData>(4, 4, true, 0xFF00FF00u));
    clip->setName("sym1_mc");
    root->addChild(clip);
    auto first = AssetGetter::getSkinAsBitmap(root, "sym1_mc");
    ASSERT_TRUE(first);
    // Without a root there is nothing to search, so the same bitmap data can only come from a
    // picture remembered under the clip's name.
    EXPECT_EQ(AssetGetter::getSkinAsBitmap(nullptr, "sym1_mc")->bitmapData(), first->bitmapData());
    model.setSlotAssetsGroup(root);
    EXPECT_EQ(model.slotAssetsGroup(), root);
    EXPECT_EQ(AssetGetter::getSkinAsBitmap(nullptr, "sym1_mc"), nullptr);  // drawn again from the new root only
}

TEST_F(ApplicationModelTest, ListsOfAnAnswerAreKeptUpToTheirBound) {
    // Each entry carries both an id and a uid, so one helper serves slots, friends and
    // notifications. Ids start at 1, which makes the last slot kept have an id equal to the bound.
    auto entries = [](std::size_t n) {
        Json list = Json::array();
        for (std::size_t i = 0; i < n; ++i) list.push_back(Json{{"id", i + 1}, {"uid", std::to_string(i)}});
        return list;
    };
    model.parseSlotsData(entries(ApplicationModel::MAX_SLOTS + 50));
    ASSERT_EQ(model.slotGames.size(), ApplicationModel::MAX_SLOTS);
    EXPECT_EQ(model.slotGames.back()->slotId, ApplicationModel::MAX_SLOTS);  // the first ones, in order
    model.updateFriendsData(Json{{"friends", entries(ApplicationModel::MAX_FRIENDS + 1)}});
    EXPECT_EQ(model.currentUser->userFriends.size(), ApplicationModel::MAX_FRIENDS);
    Json start = userAnswer();
    // Replaces one list inside an otherwise complete answer, so the rest of the parsing runs as
    // usual.
    start["notifications"] = entries(ApplicationModel::MAX_NOTIFICATIONS * 3);
    model.parseUserData(start);
    EXPECT_EQ(model.currentUser->notificationsArray.size(), ApplicationModel::MAX_NOTIFICATIONS);
    // A short list after an oversized one replaces it completely; nothing of the earlier entries
    // remains.
    model.parseSlotsData(entries(3));
    EXPECT_EQ(model.slotGames.size(), 3u);
}
