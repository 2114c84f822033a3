#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
class TextField;
}  // namespace vp

namespace velmar {

class ThemedBonusItem;

// The pick-a-prize bonus game shared by the slot themes: the borrowed skin
// "bonusGame_mc" with its header and five result panels, five items, one pick
// per round, the server's answer revealed on a fixed timeline, at most five
// rounds. A theme is a subclass that names its items, their places and its
// round markers, and overrides the steps in which it departs from the pattern.
//
// Every timed step belongs to the view and goes with destroy(); the view puts
// no listener on a borrowed clip.
class ThemedBonusGame : public vp::Sprite {
public:
    static constexpr int kItems = 5;
    static constexpr int kRounds = 5;
    static constexpr const char* kSkinName = "bonusGame_mc";

    ThemedBonusGame();
    ~ThemedBonusGame() override;

    // Builds the screen from the root of the slot's assets movie and starts
    // round 1. False when the movie lacks the skin or an item.
    virtual bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false);
    // Presents one answer: the prize of the pick, the prizes the five items held
    // (entry k for item k + 1) and the item shown as picked (1 to 5).
    virtual void showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex);
    // Stops the header cycle, clears the header and makes it fully opaque.
    virtual void bonusEnded();
    // The five item clips back on frame 1.
    virtual void resetAssets();
    // Cancels every pending step of this view and gives the borrowed clips up.
    virtual void destroy();

    // For the theme classes and tests.
    const std::vector<std::shared_ptr<ThemedBonusItem>>& items() const { return _bonusItemArray; }
    const std::shared_ptr<vp::MovieClip>& skin() const { return _skin; }
    std::string headerText() const;
    // Whether a tap now picks.
    virtual bool picksEnabled() const { return _clickEnabled; }
    std::uint32_t round() const { return _bonusStep; }
    double currentWin() const { return _currentWin; }
    // What a player taps to pick item `index` (0 to 4); nullptr when there is none.
    virtual std::shared_ptr<vp::DisplayObject> pickTarget(std::uint32_t index) const;

    static std::string roundTitle(std::uint32_t round);

protected:
    // The theme's item for pick index `index` (0 to 4), not yet initialised.
    virtual std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) = 0;
    // Its place in the skin's coordinates.
    virtual vp::Point itemPosition(std::uint32_t index) const = 0;
    // The skin child marking round `round` (1 to 5) as won; "" when the theme has none.
    virtual std::string markerName(std::uint32_t /*round*/) const { return ""; }
    // Runs right after the skin is added, before the items are made.
    virtual void prepareSkin() {}
    // Puts the item into the skin: by default one below the place of `mcResult1`,
    // so the items end up in index order beneath the result panels.
    virtual void insertItem(const std::shared_ptr<ThemedBonusItem>& item);
    // Gives the item its clip: by default the item borrows it (its initInstance).
    // False when the movie has no such clip.
    virtual bool initItem(const std::shared_ptr<ThemedBonusItem>& item, const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup,
                          std::uint32_t index);
    // Makes the item pickable: by default a button whose clicks and hovers reach
    // the input steps, its children closed to the pointer.
    virtual void wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index);
    // Makes, wires, inserts and places item `index` and appends it to the items.
    bool addItem(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t index);
    // Seconds from the answer to the pick's sound.
    virtual double soundDelay() const { return 0.5; }
    virtual void playWinSound();
    virtual void playLooseSound();
    // Whether a panel without a prize shows its no-prize mark.
    virtual bool showsNoPrizeMark() const { return true; }
    // Marks round `round` as won (at the next round's start).
    virtual void markRoundWon(std::uint32_t round);

    // Borrows the skin, finds its header and puts it on the round 1 title, with
    // the total 0 and picks on. False when the movie has no skin.
    bool borrowSkin(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup);
    // Shows item `index`'s result: the pick at the answer, the others at the
    // reveal. By default the item's own win or lose look.
    virtual void showItemResult(std::uint32_t index, bool isWin, bool picked);
    // What a new round puts back: by default the same as the collect (resetAssets).
    virtual void resetRound() { resetAssets(); }

    // Input.
    virtual void itemClickHandler(std::uint32_t index);
    virtual void itemOverHandler(std::uint32_t index);
    virtual void itemOutHandler(std::uint32_t index);
    // Sends "SlotEvent.BONUS_CARD_SELECT" with the pick (0 to 4) for the mediator.
    void reportPick(std::uint32_t index);
    // Reveal.
    virtual void showUserResult();
    virtual void showBonusResult();
    virtual void showOtherItems();
    // Next round.
    virtual void restartGame();
    // The round's opening once `_bonusStep` names it: panels hidden, its title in
    // the header, the header cycle 1 s later, picks on.
    void openRound();
    // Header cycle.
    void updateTextField();
    void changeInfoText();
    void stopHeaderCycle();

    void setHeader(const std::string& text);
    void showPanel(std::uint32_t index, double prize, double fadeSeconds);
    double prizeOf(std::uint32_t index) const;
    std::shared_ptr<vp::MovieClip> marker(std::uint32_t round) const;
    vp::TaskScope& steps() { return steps_; }
    vp::ConnectionBag& itemListeners() { return itemListeners_; }
    // The header cycle's steps: cancelled by every result and by the end.
    vp::TaskScope& headerSteps() { return headerCycle_; }

    std::vector<std::shared_ptr<ThemedBonusItem>> _bonusItemArray;
    double _currentWin = 0;
    bool _clickEnabled = false;
    std::shared_ptr<vp::MovieClip> _skin;
    std::vector<std::shared_ptr<vp::MovieClip>> _bonusResultArray;
    std::vector<std::shared_ptr<vp::MovieClip>> _bonusStarsArray;
    std::uint32_t _bonusStep = 1;
    std::vector<double> _stepArray;
    std::uint32_t _itemIndex = 0;
    std::string _currentStepText;

    std::shared_ptr<vp::MovieClip> _winText;
    std::shared_ptr<vp::TextField> _winField;
    std::uint32_t _pickedIndex = 0;  // the last pick, 0-based

private:
    vp::TaskScope steps_;
    vp::TaskScope headerCycle_;
    vp::ConnectionBag itemListeners_;
    bool destroyed_ = false;
};

}  // namespace velmar
