#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
}

namespace velmar {

// One pickable item of a themed bonus game: a container around a borrowed clip
// of the slot's assets movie. Themes differ in the clip's name and in how a
// result and the hover look show.
class ThemedBonusItem : public vp::Sprite {
public:
    ~ThemedBonusItem() override;

    // Borrows the theme's clip for item `itemId` (0-based), adds it and puts it on
    // frame 1. False when the movie has no such clip.
    virtual bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId);
    virtual void setResult(bool isWin) = 0;
    // Frame 2 when over, frame 1 otherwise.
    virtual void setOverState(bool isOver);
    // Frame 1.
    virtual void resetAssets();
    // Cancels the item's timed steps and gives the borrowed clip up.
    virtual void destroy();

    std::shared_ptr<vp::MovieClip> _skin;
    std::uint32_t _itemId = 0;

protected:
    // The clip's name in the movie root for item `itemId` (0-based).
    virtual std::string clipName(std::uint32_t itemId) const = 0;
    vp::TaskScope& tasks() { return tasks_; }

private:
    vp::TaskScope tasks_;
};

// An item whose result is a run of its clip: from `winFrame` or `loseFrame`,
// stopped wherever it is `stopAfter` seconds later.
class AnimatedBonusItem : public ThemedBonusItem {
public:
    void setResult(bool isWin) override;

protected:
    AnimatedBonusItem(std::string stem, int winFrame, int loseFrame, double stopAfter)
        : stem_(std::move(stem)), winFrame_(winFrame), loseFrame_(loseFrame), stopAfter_(stopAfter) {}
    // stem + item number (1 to 5) + "_mc".
    std::string clipName(std::uint32_t itemId) const override;

private:
    std::string stem_;
    int winFrame_, loseFrame_;
    double stopAfter_;
};

// An item whose result is a still frame: 3 won, 4 lost.
class StillBonusItem : public ThemedBonusItem {
public:
    void setResult(bool isWin) override;

protected:
    explicit StillBonusItem(std::string stem) : stem_(std::move(stem)) {}
    // stem + item number (1 to 5) + "_mc".
    std::string clipName(std::uint32_t itemId) const override;

private:
    std::string stem_;
};

}  // namespace velmar
