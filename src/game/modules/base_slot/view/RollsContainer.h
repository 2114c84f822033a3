#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/base_slot/view/Roll.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/io/Json.h"

namespace velmar {

// The five reels of the slot screen. Spins them together and stops them from
// left to right on a result, holding back before a reel that may complete a
// bonus; reports "SpinResultEvent.STOP_ROLLS_COMPLETE" as the last reel begins
// to settle.
class RollsContainer : public vp::Sprite {
public:
    static constexpr int BONUS_ID = 3;
    static constexpr std::array<double, 5> kRollX{0, 175, 349, 523, 697};
    static constexpr double kMinSpinSeconds = 1.5;
    static constexpr double kRotateFadeAfter = 1.85;
    static constexpr double kStepGap = 0.001, kBonusGap = 2.2;
    static constexpr double kWaitSoundAfter = 0.5;
    static constexpr double kStopAfterGap = 0.1;

    using Column = std::array<int, 3>;
    using Pics = std::array<Column, 5>;  // by reel, rows top to bottom

    RollsContainer();
    ~RollsContainer() override;

    void initInstance();
    void setSwipeListener(vp::Listener listener);
    void spin();
    // `combination` as the spin result holds it; its `pics` are three rows of five ids.
    void stopRolls(const vp::Json& combination);
    // One winning line's rows, reel by reel from the left.
    void showWinSymbols(const std::vector<int>& symbolArray);
    void destroy();

    // The stop kind of each reel: "default", "bonus", "wait" or "stop_wait".
    static std::array<std::string, 5> soundAnalize(const Pics& pics);
    static bool checkRowForBonusSymbol(const Column& column);
    // The reels' columns from a combination's `pics`; ids that are missing read as 0.
    static Pics columnsOf(const vp::Json& combination);

    const std::vector<std::shared_ptr<Roll>>& rolls() const { return _rollsArray; }

private:
    void stopStep(std::size_t i, std::shared_ptr<const Pics> pics, std::shared_ptr<const std::array<std::string, 5>> kinds);
    void rollsStopped();

    std::vector<std::shared_ptr<Roll>> _rollsArray;
    std::int64_t _spinStartTimestamp = 0;
    vp::TaskHandle rotateFade_;
    vp::ConnectionBag swipes_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
