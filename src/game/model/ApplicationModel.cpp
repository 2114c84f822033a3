/*
 * Turns server answers into the shared player, slot, friend and quest records and announces
 * changes as ModelEvents on one bus. Start-up needs two answers in either order: the user data and
 * the slot list each set a ready flag, and the later one runs init(), which sends MODEL_IS_READY.
 * The credit and key updaters go through applyCount, which bounds deltas but not absolute sets.
 * The two gift methods share one key-value store: one writes send times per friend, the other
 * reads them to leave out friends who were sent a gift recently.
 */
#include "model/ApplicationModel.h"

#include <limits>

#include "events/ModelEvent.h"
#include "model/vo/FriendVO.h"
#include "model/vo/LevelDataVO.h"
#include "model/vo/NotificationVO.h"
#include "model/vo/QuestVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "platform/display/DisplayObject.h"
#include "utils/AssetGetter.h"
#include "utils/TimeSource.h"

namespace velmar {

using namespace vp::json;

namespace {
// Calls `add` for the first `max` entries of `list` (a list, else nothing).
template <class Add>
void takeAtMost(const vp::Json* list, std::size_t max, const char* what, Add add) {
    if (!list || !list->is_array()) return;
    std::size_t taken = 0;
    for (const auto& e : *list) {
        // The test comes before add: with max 50 and 53 entries, the 51st ends the loop and the
        // log reports 3 dropped.
        if (taken++ == max) break;
        add(e);
    }
    if (list->size() > max) vp::Logger("ApplicationModel").warn("{} {} beyond the first {} dropped", list->size() - max, what, max);
}

const vp::Logger& log() {
    static const vp::Logger l("ApplicationModel");
    return l;
}

// `held`, when given, tells whether a delta's sum was held at a bound.
std::uint32_t applyCount(std::uint32_t current, std::int64_t value, bool isDelta, const char* what, bool* held = nullptr) {
    if (held) *held = false;
    if (!isDelta) return static_cast<std::uint32_t>(value);  // an absolute set keeps its 32 bits
    // Summed in 64 bits so that a result outside the 32-bit range can be seen before narrowing:
    // 100 with a delta of -150 gives -50, so 0 is returned and held is set.
    const std::int64_t sum = static_cast<std::int64_t>(current) + value;
    constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
    if (sum < 0 || sum > kMax) {
        log().warn("{} {} + {} is outside 0..{}; held at the bound", what, current, value, kMax);
        if (held) *held = true;
        return sum < 0 ? 0u : static_cast<std::uint32_t>(kMax);
    }
    return static_cast<std::uint32_t>(sum);
}
}  // namespace

ApplicationModel::ApplicationModel(std::shared_ptr<vp::EventDispatcher> bus)
    : currentUser(std::make_shared<UserVO>()), bus_(std::move(bus)) {}

ApplicationModel::~ApplicationModel() = default;

// Events sent before this call went to the constructor's bus; later ones go to the injector's.
void ApplicationModel::inject(vp::Injector& injector) { bus_ = injector.get<vp::ContextBus>(); }

void ApplicationModel::setSlotAssetsGroup(std::shared_ptr<vp::DisplayObject> root) {
    AssetGetter::clearBitmapCache();
    slotAssetsGroup_ = std::move(root);
}

std::uint32_t ApplicationModel::maxLinesCount() const { return currentSlot ? currentSlot->maxLinesCount : 0; }

// The class's events all leave through here, so bus_ must point to a dispatcher before anything is
// announced.
void ApplicationModel::send(const char* type, EventData data) { bus_->dispatchEvent(ModelEvent(type, std::move(data))); }

// Writes into the existing UserVO, so holders of the currentUser pointer see the new values. It
// sends nothing itself; the callers announce once all the values are in.
void ApplicationModel::readUserKeys(const vp::Json& a, bool atStart) {
    UserVO& u = *currentUser;
    u.credits = uintField(a, "money");
    u.keys = uintField(a, "keys");
    u.rating = realField(a, "rating");
    u.nextLevelRating = realField(a, "nextLevelRating");
    u.currentLevelRating = realField(a, "currentLevelRating");
    u.level = uintField(a, "level");
    u.serverTime = textField(a, "serverTime");
    u.lastTimeBonusRecieved = textField(a, "lastBonusTime");
    u.giftsCount = uintField(a, "giftsCount");
    u.hasGiftRecievedAchievment = uintField(a, "giftRecievedAchievment");
    u.hasGiftSendAchievment = uintField(a, "giftSendAchievment");
    u.maxBetPerLine = uintField(a, "maxBetPerLine");
    u.defaultBetPerLine = uintField(a, "defaultBetPerLine");
    u.machineSpeed = uintField(a, "moneyMachineSpeed");
    u.machineBank = uintField(a, "moneyMachineBank");
    // A refresh stops here and leaves the like achievement, scratch card flag and notifications as
    // start-up set them.
    if (!atStart) return;
    u.hasLikeAchievment = uintField(a, "likeAchievment");
    u.needScratchCard = flagField(a, "needScratchCard");
    u.notificationsArray.clear();
    takeAtMost(find(a, "notifications"), MAX_NOTIFICATIONS, "notifications",
               [&](const vp::Json& n) { u.notificationsArray.push_back(NotificationVO::fromAnswer(n)); });
}

void ApplicationModel::userDataArrived() {
    userDataReady_ = true;
    // Neither flag is cleared in this class, so a further user or slot answer after both have
    // arrived runs init() again.
    if (slotDataReady_) init();
}

void ApplicationModel::parseUserData(const vp::Json& answer) {
    readUserKeys(answer, true);
    send(ModelEvent::MODEL_UPDATED);
    send(ModelEvent::MODEL_CREDITS_CHANGED);
    send(ModelEvent::MODEL_KEYS_CHANGED);
    send(ModelEvent::MODEL_RATING_CHANGED);
    // Kept last so that listeners get the value events before MODEL_IS_READY when the slots are
    // already in.
    userDataArrived();
}

void ApplicationModel::parseDemoUserData(const vp::Json& answer) {
    isDemoUser = true;
    auto profile = std::make_shared<SocialDataVO>();
    profile->uid = textField(answer, "uid");
    currentUser->uid = profile->uid;
    currentUser->socialProfile = profile;
    readUserKeys(answer, true);
    // No MODEL_UPDATED is sent here, unlike in parseUserData; for a guest it comes from init().
    send(ModelEvent::MODEL_CREDITS_CHANGED);
    send(ModelEvent::MODEL_KEYS_CHANGED);
    send(ModelEvent::MODEL_RATING_CHANGED);
    userDataArrived();
}

void ApplicationModel::parseSlotsData(const vp::Json& answer) {
    // Cleared first so that a repeated answer replaces the catalogue instead of adding to it.
    // currentSlot holds its own pointer and is not changed.
    slotGames.clear();
    takeAtMost(&answer, MAX_SLOTS, "slots", [&](const vp::Json& e) { slotGames.push_back(SlotVO::fromSlotMenu(e)); });
    slotDataReady_ = true;
    if (userDataReady_) init();
}

void ApplicationModel::updateUserData(const vp::Json& answer) {
    readUserKeys(answer, false);
    send(ModelEvent::MODEL_UPDATED);
    send(ModelEvent::MODEL_CREDITS_CHANGED);
    send(ModelEvent::MODEL_KEYS_CHANGED);
    send(ModelEvent::MODEL_RATING_CHANGED);
}

void ApplicationModel::updateFriendsData(const vp::Json& answer) {
    currentUser->hasFriendsAchievment = uintField(answer, "freindAchievment");
    // An answer without a friends list therefore leaves the list empty, and the event still goes
    // out.
    currentUser->userFriends.clear();
    takeAtMost(find(answer, "friends"), MAX_FRIENDS, "friends",
               [&](const vp::Json& f) { currentUser->userFriends.push_back(FriendVO::fromFriendsInfo(f)); });
    send(ModelEvent::MODEL_FRIENDS_UPDATED);
}

void ApplicationModel::parseQuestInfo(const vp::Json& answer) {
    // A new object replaces the old quest, so pointers taken earlier no longer follow its
    // progress.
    questVO = QuestVO::fromAnswer(answer);
    send(ModelEvent::QUEST_INFO_LOADED, questVO);
}

void ApplicationModel::init(const vp::Json&) {
    send(ModelEvent::MODEL_IS_READY);
    send(ModelEvent::MODEL_UPDATED);
}

void ApplicationModel::fireUpdateEvent(EventData payload) {
    send(ModelEvent::MODEL_UPDATED, std::move(payload));
    // Each value is set to itself, which changes nothing but sends its own change event. The
    // payload travels with MODEL_UPDATED alone.
    updateCredits(currentUser->credits);
    updateKeys(currentUser->keys);
    updateRating(currentUser->rating);
}

// Copies the four values the player record keeps, then announces, so listeners already read the
// new level and limits. The reward is not credited here.
void ApplicationModel::updateUserLevel(const LevelDataVO& d) {
    currentUser->level = d.levelNumber;
    currentUser->maxBetPerLine = d.maxBetPerLine;
    currentUser->nextLevelRating = d.nextLevelRating;
    currentUser->currentLevelRating = d.currentLevelRating;
    fireUpdateEvent();
}

bool ApplicationModel::updateCredits(std::int64_t credits, bool isDelta) {
    bool held = false;
    currentUser->credits = applyCount(currentUser->credits, credits, isDelta, "credits", &held);
    // Sent even when the sum was held or did not change; the caller learns of a hold from the
    // return value.
    send(ModelEvent::MODEL_CREDITS_CHANGED);
    return !held;
}

void ApplicationModel::addCredits(std::int64_t delta) {
    // No held pointer is passed, so a sum stopped at a bound shows only in the log.
    currentUser->credits = applyCount(currentUser->credits, delta, true, "credits");
}

void ApplicationModel::updateKeys(std::int64_t keys, bool isDelta) {
    currentUser->keys = applyCount(currentUser->keys, keys, isDelta, "keys");
    send(ModelEvent::MODEL_KEYS_CHANGED);
}

void ApplicationModel::updateRating(double rating, bool isDelta) {
    // The rating is a double and has no bounds applied, unlike credits and keys.
    currentUser->rating = isDelta ? currentUser->rating + rating : rating;
    send(ModelEvent::MODEL_RATING_CHANGED);
}

void ApplicationModel::updateQuestProgress(std::int32_t progress) {
    if (!questVO) return;
    questVO->progress = progress;
    // The event marks completion only. With an aim of 10, progress 9 is stored silently, 10 sets
    // both flags and sends, and 11 is again just stored. A later drop does not undo isComplete.
    if (!questVO->isComplete && questVO->progress >= questVO->aim) {
        questVO->isComplete = true;
        questVO->isUpdated = true;
        send(ModelEvent::QUEST_INFO_UPDATED);
    }
}

void ApplicationModel::markQuestUpdateViewed() {
    if (!questVO) return;
    // isComplete is kept, so viewing the result does not let the same quest announce its
    // completion again.
    questVO->isUpdated = false;
    send(ModelEvent::QUEST_INFO_UPDATED);
}

vp::KeyValueStore& ApplicationModel::giftsStore() {
    // Opened on first use and then kept, so both gift methods work on the same store object.
    if (!giftsStore_) giftsStore_ = vp::KeyValueStore::open(kGiftsStore);
    return *giftsStore_;
}

namespace {
// A friend without a uid becomes JSON null. Reading and writing both use this form, so that their
// records match.
vp::Json uidJson(const Text& uid) { return uid ? vp::Json(*uid) : vp::Json(nullptr); }

// The result points into `list` and is valid only while the list is unchanged; null means no
// record has this uid.
const vp::Json* findRecord(const vp::Json& list, const vp::Json& uid) {
    for (const auto& r : list)
        if (r.is_object())
            if (const auto* u = find(r, "uid"); u && *u == uid) return &r;
    return nullptr;
}
}  // namespace

std::vector<std::shared_ptr<FriendVO>> ApplicationModel::getFriendsForSendGiftPopup() {
    std::vector<std::shared_ptr<FriendVO>> result;
    const auto& profile = currentUser->socialProfile;
    if (!profile) return result;
    // The timeframe of 43200000 ms is 12 hours. A send 11 hours ago is above the threshold and
    // counts; one exactly 12 hours old does not.
    const double threshold = static_cast<double>(nowMillis() - GIFTS_TIMEFRAME);
    const vp::Json* stored = giftsStore().get(kGiftsKey);
    for (const auto& f : profile->fbFriends) {
        if (!f) continue;
        // With no stored array there is no history, and no friend is held back.
        if (stored && stored->is_array()) {
            const vp::Json* record = findRecord(*stored, uidJson(f->uid));
            if (const auto* gifts = find(record, "gifts"); gifts && gifts->is_array()) {
                std::size_t recent = 0;
                for (const auto& t : *gifts)
                    if (t.is_number() && t.get<double>() > threshold) ++recent;
                if (recent >= GIFTS_LIMIT) continue;
            }
        }
        // Front insertion reverses the playing friends: A, B (installed), C (installed), D comes
        // out as C, B, A, D.
        if (f->installed) result.insert(result.begin(), f);
        else result.push_back(f);
    }
    return result;
}

void ApplicationModel::recordFriendsGiftSent(const std::vector<std::shared_ptr<FriendVO>>& friends) {
    const auto now = static_cast<double>(nowMillis());
    auto& store = giftsStore();
    vp::Json list = vp::Json::array();
    // Works on a copy, so the store keeps its old list until set() below. A stored value that is
    // not an array is replaced by a fresh list.
    if (const auto* stored = store.get(kGiftsKey); stored && stored->is_array()) list = *stored;
    for (const auto& f : friends) {
        if (!f) continue;
        const vp::Json uid = uidJson(f->uid);
        vp::Json* record = nullptr;
        for (auto& r : list)
            if (r.is_object())
                if (const auto* u = find(r, "uid"); u && *u == uid) {
                    record = &r;
                    break;
                }
        if (!record) {
            list.push_back(vp::Json{{"uid", uid}, {"gifts", vp::Json::array()}});
            // Taken after push_back, which may move the elements; for the same reason the record
            // is looked up anew for each friend.
            record = &list.back();
        }
        auto& gifts = (*record)["gifts"];
        if (!gifts.is_array()) gifts = vp::Json::array();
        // The newest time goes first, so trimming from the end drops the oldest: with a limit of
        // 1, [old] becomes [now, old] and then [now].
        gifts.insert(gifts.begin(), now);
        while (gifts.size() > GIFTS_LIMIT) gifts.erase(gifts.end() - 1);
    }
    // Stored once after the loop, so the whole batch is saved together with one shared time.
    store.set(kGiftsKey, std::move(list));
    store.flush();
}

}  // namespace velmar
