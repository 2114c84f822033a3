#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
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
    // Cancels the item's timed steps, drops its pointer listeners and gives the
    // borrowed clip up.
    virtual void destroy();

    // The arming flag of the themes whose items guard their own input.
    void setClickEnabled(bool value) { _clickEnabled = value; }
    bool clickEnabled() const { return _clickEnabled; }
    // Whether the item answers the pointer now.
    virtual bool armed() const { return _clickEnabled; }

    std::shared_ptr<vp::MovieClip> _skin;
    std::uint32_t _itemId = 0;

protected:
    // For the themes whose items take their own input: listens on `target` (the
    // borrowed clip or the item itself) for the pointer. While armed, over and out
    // give the hover and the idle look, and a tap runs itemClickHandler. The
    // listeners go with destroy() or with the item, so a shared clip keeps none.
    void listenToPointer(vp::DisplayObject& target);
    // By default: sends "SlotEvent.BONUS_CARD_SELECT" with `_itemId` on the item
    // (not bubbling) and disarms the item.
    virtual void itemClickHandler();

    // The clip's name in the movie root for item `itemId` (0-based).
    virtual std::string clipName(std::uint32_t itemId) const = 0;
    vp::TaskScope& tasks() { return tasks_; }

    bool _clickEnabled = true;

private:
    vp::TaskScope tasks_;
    vp::ConnectionBag pointerListeners_;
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
