#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"

namespace velmar {

// The counter of free spins left in a free-spin run (drawn clip
// "mcFreeSpinCounter"), with the run's timed intro: the scatter animation, the
// multiplier badge and the free-spin announcement.
class FreeSpinsBlock : public vp::SymbolClip {
public:
    static constexpr double kShowAt = 1;            // the block, badge, counter and popup
    static constexpr double kCompleteAt = 4.5;      // the sequencer goes on
    static constexpr double kBadgeFadeAfter = 4;    // counted from kShowAt
    static constexpr double kBadgeFadeSeconds = 0.5;
    static constexpr double kPopupSeconds = 2.5;
    static constexpr double kBadgeX = 152, kBadgeY = 63;
    static constexpr int kZeroFrame = 10;  // the digit clips show 0 on their last frame

    FreeSpinsBlock();

    void initInstance();
    void showFreeSpins(std::uint32_t freeSpinsLeft, std::int32_t freespinSymbolCount);
    // Shows 0 to 99 on the two digits.
    void updateFreeSpinCounter(std::uint32_t count);
    void showFreeSpinsResult();

    bool insideFreeSpins() const { return _insideFreeSpins; }
    const std::shared_ptr<vp::MovieClip>& ones() const { return mcDigit1; }
    const std::shared_ptr<vp::MovieClip>& tens() const { return mcDigit10; }
    // The multiplier badge; none before the first intro.
    const std::shared_ptr<vp::SymbolClip>& winMultiplier() const { return _winMultiplier; }

private:
    void showBlock(std::uint32_t freeSpinsLeft, std::int32_t freespinSymbolCount);
    void showBadge(std::int32_t freespinSymbolCount);

    std::shared_ptr<vp::MovieClip> mcDigit1, mcDigit10;
    std::shared_ptr<vp::SymbolClip> _winMultiplier;
    bool _insideFreeSpins = false;
    vp::TaskScope tasks_;
    vp::TaskScope badgeTasks_;
};

}  // namespace velmar
