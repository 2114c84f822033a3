#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/io/Json.h"
#include "platform/mvc/Buses.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class SlotModel;
class ServerDataService;
class FBService;
class AwardedActionResultVO;
class SpinResultVO;
class DoubleGameResultVO;

// The spin-result sequencer of one open slot: turns every spin and double-up answer
// into its ordered chain of presentation steps (reels, win lines, reward popups,
// win announcements, bonus game, free spins, then input back or the next double-up
// step) and books the money side: the debit and experience of a paid spin, the
// pending win, the rewards, the collect, and each free spin of a run.
class SpinResultController {
public:
    static constexpr double BIG_WIN_MULTIPLIER = 5;
    static constexpr double MEGA_WIN_MULTIPLIER = 25;
    static constexpr double FREE_SPINS_MULTIPLIER = 3;

    SpinResultController(std::shared_ptr<vp::ContextBus> contextBus, std::shared_ptr<vp::ModuleBus> moduleBus);
    ~SpinResultController();
    SpinResultController(const SpinResultController&) = delete;
    SpinResultController& operator=(const SpinResultController&) = delete;

    // The application model, the slot model, the server client and (when bound) the social service.
    void inject(vp::Injector& injector);
    // Stops listening, drops a pending achievement wait and the popups' continuations.
    void dispose();

    // Runs the step machine from the step after `prevStep` (a completion type), or
    // from the start for a new result.
    void nextStep(const std::string& prevStep = {});

    // The latest result: a SpinResultVO, a DoubleGameResultVO or none.
    std::shared_ptr<AwardedActionResultVO> latestResult() const;

private:
    enum class Wait { Yes, No };

    void onSpinResult(vp::Event& e);
    void onDoubleGameResult(vp::Event& e);
    // The result's answer object, or null once a missing one has ended the step.
    const vp::Json* resultAnswer(vp::Event& e);
    void onCompletion(vp::Event& e);
    void onAchievementData(vp::Event& e);
    // The pending win goes to the balance.
    void collect();
    // Adds coins the server has credited to the balance.
    void credit(std::int64_t coins);

    Wait runStep(int step);
    void sendModule(const char* type);
    template <class P>
    void sendModule(const char* type, P payload);
    // Shows `popup`; on its "close" runs `effect`, then the chain from `continueAfter`.
    void openPopup(const vp::DisplayObjectPtr& popup, std::function<void()> effect, const char* continueAfter);
    void readAwards(const vp::Json& answer, AwardedActionResultVO& into) const;
    void updateSlotProgress(const AwardedActionResultVO& result);
    void starReward();
    void levelReward();

    std::shared_ptr<vp::ContextBus> contextBus_;
    std::shared_ptr<vp::ModuleBus> moduleBus_;
    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<SlotModel> slotModel_;
    std::shared_ptr<ServerDataService> dataService_;
    std::shared_ptr<FBService> fbService_;

    std::shared_ptr<SpinResultVO> spin_;
    std::shared_ptr<DoubleGameResultVO> double_;
    vp::ConnectionBag listeners_;
    vp::ConnectionBag popupListeners_;
    vp::ScopedConnection achievementWait_;
    std::uint64_t achievementTicket_ = 0;
    // The completion the chain waits for; any other completion is stray and ignored.
    std::string awaiting_;
    bool disposed_ = false;
    vp::Logger logger_{"SpinResultController"};
};

}  // namespace velmar
