#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
class TextField;
}  // namespace vp

namespace velmar {

class Card;
class DoubleCard;
class DoubleGameResultVO;
class HandCard;

// The double-up: a dealer card, four face-down cards to pick from and the
// server's outcome of each risk step dressed in cards. It deals, waits for the
// pick, shows the result it is given and then deals the next step or closes.
// Every timed step belongs to the view and goes with destroy().
class DoubleGame : public vp::Sprite {
public:
    static constexpr const char* COLLECT_TEXT = "OR COLLECT WIN?";
    static constexpr const char* kSkinName = "doubleGame_mc";
    static constexpr int kHandSize = 4;
    static constexpr double kCardsY = 296;
    static constexpr double kDeckX = 34;
    static constexpr double kDealerX = 120;
    static constexpr double kFirstHandX = 337;
    static constexpr double kHandSpacing = 185;

    DoubleGame();
    ~DoubleGame() override;

    // Starts risk step 1 with `initialWin` at stake. False when the movie lacks the skin.
    bool initInstance(double initialWin, const std::shared_ptr<vp::DisplayObject>& assetsInfo);
    // Shows the outcome of the current step.
    void setReslt(const std::shared_ptr<DoubleGameResultVO>& result);
    // 0.5 s later: the next step after a win or a draw, the close after a loss.
    void dealDoubleGameNextRound();
    // Cancels everything still pending and takes the cards away.
    void destroy();

    // For tests.
    std::uint32_t riskStep() const { return _riskStep; }
    double initialWin() const { return _initialWin; }
    bool dealerCardReady() const { return _isDealerCardReady; }
    std::string headerText() const;
    const std::shared_ptr<HandCard>& dealerCard() const { return _dealerCard; }
    const std::array<std::shared_ptr<HandCard>, kHandSize>& hand() const { return _hand; }
    const std::shared_ptr<vp::MovieClip>& skin() const { return _skin; }
    const std::shared_ptr<vp::MovieClip>& headerClip() const { return _winField; }

    // The dealer's values, each as often as it may come up.
    static constexpr std::array<std::uint32_t, 26> kDealerWeights{3, 4,  5,  5,  6,  6,  6,  7,  7,  7,  7,  8,  8,
                                                                   8, 8,  9,  9,  9,  9,  10, 10, 10, 10, 11, 11, 12};
    static Card drawDealerCard();

private:
    void initiateGame();
    void clear();
    void showDealerCard();
    void handCard_clickHandler(int position);
    void updateTextField();
    void fadeDoubleText();
    void changeInfoText();
    void stopHeader();
    void showResult();
    void dispatchResultShown();
    void restart();
    void collectHandler();
    void setHeader(const std::string& text);
    std::string offerText() const;

    std::shared_ptr<vp::DisplayObject> _assetsInfo;
    std::shared_ptr<vp::MovieClip> _skin;
    std::shared_ptr<vp::MovieClip> _winField;  // `mcWInField`
    std::shared_ptr<vp::TextField> _tfWin;
    std::uint32_t _riskStep = 1;
    double _initialWin = 0;
    std::shared_ptr<DoubleGameResultVO> _result;
    bool _isDealerCardReady = false;
    bool _isDoubleTextVisible = true;
    std::shared_ptr<DoubleCard> _deckTopCard;
    std::shared_ptr<HandCard> _dealerCard;
    std::array<std::shared_ptr<HandCard>, kHandSize> _hand;

    vp::TaskScope steps_;   // dealer draw, result display, next step
    vp::TaskScope header_;  // offer text, blink, swap
    vp::ConnectionBag handListeners_;
    bool destroyed_ = false;
};

}  // namespace velmar
