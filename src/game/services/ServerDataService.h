#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/vo/ValueObject.h"
#include "services/BaseHTTPService.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class SocialDataVO;
class FriendVO;

// The game-server API: one builder per method this build sends. Every builder
// queues its bag and returns the request's ticket. The common fields are
// written when the bag leaves the queue, from the model as it is then.
class ServerDataService : public BaseHTTPService {
public:
    explicit ServerDataService(std::shared_ptr<vp::EventDispatcher> bus = nullptr,
                               std::shared_ptr<ApplicationModel> model = nullptr, vp::HttpClient::Options http = {});
    // Takes the main context bus and the application model from the injector.
    void inject(vp::Injector& injector);

    std::uint64_t getUserInfo(const Text& uid);
    std::uint64_t getUserInitData(const SocialDataVO& user);
    std::uint64_t getUserInitData();
    std::uint64_t basic(std::uint32_t bet, std::uint32_t lineCount, bool bonusSupported = false, std::uint32_t slotID = 1);
    std::uint64_t risk(std::uint32_t win, std::uint32_t step, std::uint32_t slotID = 1);
    std::uint64_t bonus(std::uint32_t bet, std::uint32_t step, std::uint32_t itemIndex, std::uint32_t slotID = 1);
    std::uint64_t getSlotGames();
    std::uint64_t getMoneyFromMachine(const Text& uid, std::uint32_t moneyCount);
    std::uint64_t getLeaderBoard();
    std::uint64_t getMoneyRate();
    std::uint64_t getPlatformPurchases();
    std::uint64_t requestExchangeSpecialOffer(std::int32_t offerId);
    std::uint64_t getSpecialOffer(const std::string& event, const Text& sid = std::nullopt);
    std::uint64_t acceptMoneyPayment(const vp::Json& paymentStatusObject);
    std::uint64_t getFriendsData();
    std::uint64_t getAchievmentsList(const Text& uid);
    std::uint64_t getGiftsList(const Text& uid);
    std::uint64_t sendGifts(const Text& uid, const std::vector<std::string>& recipients);
    std::uint64_t collectGift(const Text& uid, std::uint32_t giftId, bool sendBack);
    std::uint64_t removeGift(const Text& uid, std::uint32_t giftId);
    std::uint64_t getUserListForGifts(const Text& uid, const std::vector<std::shared_ptr<FriendVO>>& users);
    std::uint64_t getAchievmentById(std::uint32_t achievmentId);
    std::uint64_t scratchRequest(std::uint32_t itemId);
    std::uint64_t setActiveSession();
    std::uint64_t validateIphoneReceipt(const std::string& receipt, bool isSandbox = false);
    std::uint64_t validatePlaymarketReceipt(const std::string& itemId, const std::string& orderId,
                                            const std::string& signedData, const std::string& signature, bool recheck);
    std::uint64_t cancelOffer();
    std::uint64_t getOfferForUser();
    std::uint64_t validateAmazonReceipt(const vp::Json& receipt, const std::string& userId);
    std::uint64_t pushNotificationRegistration(const std::string& appId);
    std::uint64_t updateBalanceWithVirtualMoney(std::int32_t points, const std::string& virtualMoneyType);
    std::uint64_t getStartupData(const std::string& version);
    std::uint64_t startGameSession(const Text& uid);
    std::uint64_t getQuestInfo();
    std::uint64_t mergeAccounts(const SocialDataVO& user, const Text& nuid);

protected:
    void fillRequiredParams(vp::Json& bag) override;
    std::string endpoint() const override;
    std::string allowedHost() const override;
    // "basic", "risk", "bonus" and their "...Demo" twins.
    bool needsPayload(const std::string& method) const override;
    // Spin, double-up and bonus answers must hold values the slot can index with.
    std::optional<std::string> checkPayload(const std::string& method, const vp::Json& payload) const override;

private:
    std::uint64_t send(const char* method, vp::Json fields = vp::Json::object());
    std::shared_ptr<ApplicationModel> model_;
};

}  // namespace velmar
