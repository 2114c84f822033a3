#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/EventData.h"
#include "model/vo/ValueObject.h"
#include "platform/core/EventDispatcher.h"
#include "platform/io/Json.h"

namespace vp {
class DisplayObject;
class KeyValueStore;
class Injector;
}

namespace velmar {

class UserVO;
class SlotVO;
class QuestVO;
class PageVO;
class LevelDataVO;
class FriendVO;

// The one model of the main application: the player, the slot catalogue, the open
// slot and its movies, the current quest and the guest flag. Its events go out on
// the main context bus, which is also its dispatcher.
class ApplicationModel {
public:
    static constexpr std::int64_t GIFTS_TIMEFRAME = 43200000;  // ms
    static constexpr std::size_t GIFTS_LIMIT = 1;
    static constexpr const char* kGiftsStore = "friendsGifts";
    static constexpr const char* kGiftsKey = "friends";
    // Most entries kept of an answer's lists; the rest are dropped (logged).
    static constexpr std::size_t MAX_SLOTS = 200;
    static constexpr std::size_t MAX_FRIENDS = 5000;
    static constexpr std::size_t MAX_NOTIFICATIONS = 50;

    explicit ApplicationModel(std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>());
    ~ApplicationModel();
    // Takes the main context bus from the injector.
    void inject(vp::Injector& injector);

    // The main context bus.
    vp::EventDispatcher& eventDispatcher() const { return *bus_; }
    const std::shared_ptr<vp::EventDispatcher>& dispatcherPtr() const { return bus_; }
    void setEventDispatcher(std::shared_ptr<vp::EventDispatcher> bus) { bus_ = std::move(bus); }

    std::shared_ptr<UserVO> currentUser;  // never replaced
    std::vector<std::shared_ptr<SlotVO>> slotGames;
    std::shared_ptr<SlotVO> currentSlot;
    // Roots of the open slot's background, sound and assets movies.
    std::shared_ptr<vp::DisplayObject> bgAssetsGroup;
    std::shared_ptr<vp::DisplayObject> soundAssetsGroup;
    const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup() const { return slotAssetsGroup_; }
    // Clears the named-clip bitmaps first, so one slot's pictures never show in another.
    void setSlotAssetsGroup(std::shared_ptr<vp::DisplayObject> root);
    bool isDemoUser = false;
    std::shared_ptr<QuestVO> questVO;
    std::string token;
    std::shared_ptr<PageVO> currentPage;
    bool _isActiveSessionRequestSent = false;

    // The open slot's line count; 0 with no slot open.
    std::uint32_t maxLinesCount() const;

    // Answer parsers ("userStartup", "userStartupDemo", "slotMenu", "userInfo",
    // "friendsInfo", "questInfo").
    void parseUserData(const vp::Json& answer);
    void parseDemoUserData(const vp::Json& answer);
    void parseSlotsData(const vp::Json& answer);
    void updateUserData(const vp::Json& answer);
    void updateFriendsData(const vp::Json& answer);
    void parseQuestInfo(const vp::Json& answer);

    void init(const vp::Json& initialData = nullptr);
    void fireUpdateEvent(EventData payload = {});
    void updateUserLevel(const LevelDataVO& levelData);
    // Sets the count, or with isDelta adds the signed delta; the sum stays within
    // 0 and 4294967295 (a sum outside is held at the bound and logged). False when
    // the sum was held.
    bool updateCredits(std::int64_t credits, bool isDelta = false);
    // Adds the signed delta to the credits field by the same rule, announcing
    // nothing: for the roads that publish the balance later themselves.
    void addCredits(std::int64_t delta);
    void updateKeys(std::int64_t keys, bool isDelta = false);
    void updateRating(double rating, bool isDelta = false);
    void updateQuestProgress(std::int32_t progress);
    void markQuestUpdateViewed();

    // Social friends who may be sent a gift now: playing friends first (in reverse
    // list order), then the others in list order.
    std::vector<std::shared_ptr<FriendVO>> getFriendsForSendGiftPopup();
    // Remembers now as the last send to each friend, on the device.
    void recordFriendsGiftSent(const std::vector<std::shared_ptr<FriendVO>>& friends);

private:
    void send(const char* type, EventData data = {});
    void readUserKeys(const vp::Json& answer, bool atStart);
    void userDataArrived();
    vp::KeyValueStore& giftsStore();

    std::shared_ptr<vp::EventDispatcher> bus_;
    std::shared_ptr<vp::KeyValueStore> giftsStore_;
    std::shared_ptr<vp::DisplayObject> slotAssetsGroup_;
    bool userDataReady_ = false;
    bool slotDataReady_ = false;
};

}  // namespace velmar
