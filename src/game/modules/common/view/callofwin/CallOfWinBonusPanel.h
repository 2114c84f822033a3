#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
}

namespace velmar {

// The CallOfWin bonus panel around the borrowed "callWinBonusElementsSet_mc":
// nine pick buttons (`mcButton1` to `mcButton9`, each usable once per game),
// five round indicators lit one per win and a message (`mcMessage`) that blinks
// until the first result and then tells a win (frame 2), the final win (3) or a
// loss (4). It reports the pressed button's index (0 to 8).
class CallOfWinBonusPanel : public vp::Sprite {
public:
    static constexpr int kButtons = 9;
    static constexpr int kIndicators = 5;

    ~CallOfWinBonusPanel() override;

    // Takes the clip, arms the nine buttons and starts the message's blink 0.2 s
    // later. False when the clip lacks a part.
    bool initInstance(const std::shared_ptr<vp::MovieClip>& skin);
    // One result: the first stops the blink; a win lights the next indicator and,
    // before the fifth, opens the picks again at once.
    void setResult(bool isWin);
    // Indicators unlit, all nine buttons shown usable, the message on frame 1.
    void resetAssets();
    // Stops the blink and takes every listener off the borrowed buttons.
    void destroy();

    const std::shared_ptr<vp::MovieClip>& skin() const { return _skin; }
    const std::shared_ptr<vp::MovieClip>& message() const { return message_; }
    const std::vector<std::shared_ptr<vp::MovieClip>>& buttons() const { return _buttonsArray; }
    const std::vector<std::shared_ptr<vp::MovieClip>>& indicators() const { return _indicatorsArray; }
    bool picksOpen() const { return _clickEnabled; }
    std::uint32_t wins() const { return _currentStep; }

private:
    void fadeInfoText();
    void buttonClickHandler(std::uint32_t button);

    std::shared_ptr<vp::MovieClip> _skin;
    std::shared_ptr<vp::MovieClip> message_;
    std::vector<std::shared_ptr<vp::MovieClip>> _buttonsArray;
    std::vector<std::shared_ptr<vp::MovieClip>> _indicatorsArray;
    std::vector<vp::ScopedConnection> buttonListeners_;
    bool _clickEnabled = true;
    std::uint32_t _currentStep = 0;
    std::uint32_t _currentItemClicked = 0;
    bool _isInfoTextVisible = true;
    vp::TaskScope blink_;
};

}  // namespace velmar
