#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"

namespace velmar {

// The open slot's progress toward its next star, and the stars it has earned.
class SlotProgressBar : public vp::Sprite {
public:
    static constexpr std::uint32_t STARS_COUNT = 5;
    static constexpr double kLayoutWidth = 700;  // the slot screen centres the bar by this width
    static constexpr double kStarX = 595, kStarStep = 20, kStarY = -16;
    static constexpr double kFillSeconds = 1;
    static constexpr double kFirstStarAt = 1, kStarStepSeconds = 0.5;
    static constexpr int kLitFrom = 2;  // a star's first frame is its unlit rest

    SlotProgressBar();

    // `rating` is the fraction toward the next star (1 or more fills the bar),
    // `stars` the stars the slot holds.
    void setProgress(double rating, std::uint32_t stars, bool noAnim = false);

    double exp() const { return exp_; }
    std::uint32_t starsCount() const { return starsCount_; }
    const std::shared_ptr<vp::SymbolClip>& bar() const { return bar_; }
    const std::shared_ptr<vp::DisplayObject>& fill() const { return fill_; }
    const std::shared_ptr<vp::MovieClip>& shine() const { return shine_; }
    const std::array<std::shared_ptr<vp::SymbolClip>, STARS_COUNT>& stars() const { return stars_; }
    double fillWidth() const { return fillWidth_; }

private:
    void lightStars(std::uint32_t stars);
    void endOfFill();

    std::shared_ptr<vp::SymbolClip> bar_;
    std::shared_ptr<vp::DisplayObject> fill_;
    std::shared_ptr<vp::MovieClip> shine_;
    std::array<std::shared_ptr<vp::SymbolClip>, STARS_COUNT> stars_;
    double fillWidth_ = 0;
    double exp_ = 0;
    std::uint32_t starsCount_ = 0;
    vp::TaskScope tasks_;
};

}  // namespace velmar
