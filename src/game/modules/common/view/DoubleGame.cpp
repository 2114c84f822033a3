/*
 * Runs the double-up as a chain of timed steps, with callers answering at two points. A round
 * deals the cards, turns the dealer's card and waits for a click; the pick goes out as HAND_RESULT
 * and setReslt brings the answer. After the result-shown event, dealDoubleGameNextRound leads to
 * the next round or to the close. Cards and outcome run on steps_, the header's text and blink on
 * header_, so a click can stop the header without touching the cards.
 */
#include "modules/common/view/DoubleGame.h"

#include <cmath>
#include <vector>

#include "framework/utils/RandomSource.h"
#include "modules/base_slot/view/DoubleCard.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/cards/Card.h"
#include "modules/common/cards/Deck.h"
#include "modules/common/cards/core/CardSuit.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/Tweens.h"
#include "platform/io/Json.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static const vp::Logger l("DoubleGame");
    return l;
}

std::string digits(double v) { return vp::json::numberToText(v); }

// Delays and durations are in seconds, and some depend on each other. The last hand card lands
// after 3 * 0.5 = 1.5, before the dealer's card turns at 2, and the result is announced at 3.5,
// after the other cards turn at 2.
constexpr double kOfferAfter = 2.5;
constexpr double kBlinkAfter = 0.4;
constexpr double kSwapAfter = 2.4;
constexpr double kSwapEvery = 2.1;
constexpr double kBlinkFade = 0.1;
constexpr double kHiddenFor = 0.2;
constexpr double kVisibleFor = 0.4;
constexpr double kDealerAt = 2;
constexpr double kSlideSecondsPerPlace = 0.5;
constexpr double kPickedHalf = 1;
constexpr double kOthersAt = 2;
constexpr double kWinSoundAfter = 0.5;
constexpr double kResultShownAt = 3.5;
constexpr double kNextRoundAfter = 0.5;
constexpr double kFlyOff = 0.5;
constexpr double kFlyX = -200, kFlyY = -300;

}  // namespace

DoubleGame::DoubleGame() = default;

DoubleGame::~DoubleGame() = default;

// Picks a slot of the weight table evenly, so a value's chance is its number of entries: 7 fills 4
// of the 26 slots, 12 only one.
Card DoubleGame::drawDealerCard() {
    auto at = static_cast<std::size_t>(std::floor(random01() * kDealerWeights.size()));
    // Keeps the index inside the table should the random number come out as exactly 1.
    if (at >= kDealerWeights.size()) at = kDealerWeights.size() - 1;
    const std::uint32_t value = kDealerWeights[at];
    const std::uint32_t suit = CardSuit::getRandom();
    // A fresh deck with jokers holds every card, so the search always succeeds.
    Deck deck(true);
    return deck.dealConcreteCard(value, suit).value_or(Card(value, suit));
}

bool DoubleGame::initInstance(double initialWin, const std::shared_ptr<vp::DisplayObject>& assetsInfo) {
    _assetsInfo = assetsInfo;
    _skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assetsInfo, kSkinName));
    // Leaves before any timer starts or card is made, so a failed start has nothing to undo.
    if (!_skin) {
        logger().error("the assets movie has no {}", kSkinName);
        return false;
    }
    addChildAt(_skin, 0);
    _winField = _skin->getChild<vp::MovieClip>("mcWInField");
    _tfWin = _winField ? _winField->getChild<vp::TextField>("tfWin") : nullptr;
    // The shared header may have been left mid-blink by an earlier double-up.
    if (_winField) {
        vp::killTweensOf(*_winField);
        _winField->setAlpha(1);
    }

    _riskStep = 1;
    // The first stake comes from the caller; later rounds take it from the previous result in
    // initiateGame.
    _initialWin = initialWin;
    _deckTopCard = std::make_shared<DoubleCard>(_assetsInfo, 1);
    _deckTopCard->setBackState();
    _deckTopCard->setPosition(kDeckX, kCardsY);
    addChild(_deckTopCard);

    _isDealerCardReady = false;
    setHeader("RISK STEP: " + std::to_string(_riskStep));
    header_.callLater(kOfferAfter, [this] { updateTextField(); });
    _isDoubleTextVisible = true;
    initiateGame();
    return true;
}

std::string DoubleGame::headerText() const { return _tfWin ? _tfWin->text() : std::string(); }

void DoubleGame::setHeader(const std::string& text) {
    if (_tfWin) _tfWin->setText(text);
}

std::string DoubleGame::offerText() const { return "DOUBLE TO $" + digits(_initialWin * 2) + "?"; }

// Takes the round's cards off the stage and empties their slots, which later callbacks test for
// null. Pending steps are not cancelled here; destroy() does that.
void DoubleGame::clear() {
    // Goes first, so no click can reach a card that is being taken down.
    handListeners_.clear();
    auto drop = [this](std::shared_ptr<HandCard>& card) {
        if (!card) return;
        vp::killTweensOf(*card);
        card->resetAssets();
        if (card->parent() == this) removeChild(card);
        card.reset();
    };
    drop(_dealerCard);
    for (auto& card : _hand) drop(card);
}

void DoubleGame::initiateGame() {
    clear();
    // No result exists in the first round, so this part runs from the second on. With 10 at stake
    // and a result of 20, the stake becomes 20, the step 2 and the next offer 40.
    if (_result) {
        _initialWin = _result->result;
        ++_riskStep;
        setHeader("RISK STEP: " + std::to_string(_riskStep));
        header_.callLater(kOfferAfter, [this] { updateTextField(); });
    }
    _dealerCard = std::make_shared<HandCard>(nullptr, false, _assetsInfo, 1);
    _dealerCard->setPosition(kDealerX, kCardsY);
    addChild(_dealerCard);
    steps_.callLater(kDealerAt, [this] { showDealerCard(); });

    for (int i = 0; i < kHandSize; ++i) {
        auto card = std::make_shared<HandCard>(nullptr, true, _assetsInfo, static_cast<std::uint32_t>(i + 2));
        card->setPosition(kDealerX, kCardsY);
        addChild(card);
        handListeners_ += card->addEventListener(vp::PointerEvent::CLICK, [this, i](vp::Event&) { handCard_clickHandler(i); });
        _hand[static_cast<std::size_t>(i)] = card;
        // Each card slides from the dealer's place for 0.5 s per position: the four take 0, 0.5, 1
        // and 1.5 s and stop at x 337, 522, 707 and 892. The scope adopts the tweens so that
        // destroy() cancels them too.
        steps_.adopt(
            vp::tween(*card, kSlideSecondsPerPlace * i, {{vp::Prop::X, kFirstHandX + kHandSpacing * i}}, vp::Ease::QuadOut)
                .task());
    }
}

// Announces the card before showing it, so the mediator can book it in the slot model before any
// pick is possible. The event and the view get separate copies.
void DoubleGame::showDealerCard() {
    const Card card = drawDealerCard();
    auto shared = std::make_shared<Card>(card);
    SlotEvent ready(SlotEvent::DEALER_CARD_READY, shared);
    dispatchEvent(ready);
    // A listener may have destroyed the view or cleared the cards during the dispatch.
    if (destroyed_ || !_dealerCard) return;
    _dealerCard->setCardData(std::make_shared<CardVO>(std::make_shared<Card>(card)));
    _dealerCard->flip();
    SoundFactory::playSound("openCardSound_mc");
    // Opens the hand for picking; until here clicks are ignored.
    _isDealerCardReady = true;
}

// Starts two independent loops on the header: the blink, which changes only the alpha, and the
// swap, which changes only the text.
void DoubleGame::updateTextField() {
    setHeader(offerText());
    header_.callLater(kBlinkAfter, [this] { fadeDoubleText(); });
    header_.callLater(kSwapAfter, [this] { changeInfoText(); });
}

// Each call starts one fade and books the opposite one. A full blink takes 0.6 s: 0.2 from the
// start of the fade-out, then 0.4 from the start of the fade-in. Without a header clip the loop
// ends at once.
void DoubleGame::fadeDoubleText() {
    if (!_winField) return;
    if (_isDoubleTextVisible) {
        header_.adopt(vp::tween(*_winField, kBlinkFade, {{vp::Prop::Alpha, 0}}, vp::Ease::Linear).task());
        _isDoubleTextVisible = false;
        header_.callLater(kHiddenFor, [this] { fadeDoubleText(); });
    } else {
        header_.adopt(vp::tween(*_winField, kBlinkFade, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
        _isDoubleTextVisible = true;
        header_.callLater(kVisibleFor, [this] { fadeDoubleText(); });
    }
}

void DoubleGame::changeInfoText() {
    // The text on display serves as the state, so other code must not write the header while this
    // loop runs. The first swap turns the offer into the collect line, the next one turns it back.
    setHeader(headerText() == COLLECT_TEXT ? offerText() : std::string(COLLECT_TEXT));
    header_.callLater(kSwapEvery, [this] { changeInfoText(); });
}

// Cancels the loops and also an offer not yet shown, since a pick is possible at 2 s and the offer
// comes at 2.5 s. The alpha is restored because the click may fall in the dark part of a blink.
void DoubleGame::stopHeader() {
    header_.cancelAll();
    if (_winField) {
        vp::killTweensOf(*_winField);
        _winField->setAlpha(1);
    }
    _isDoubleTextVisible = true;
}

void DoubleGame::handCard_clickHandler(int position) {
    if (!_isDealerCardReady) return;
    // Closed before the event goes out, so a second click in the same round sends nothing.
    _isDealerCardReady = false;
    stopHeader();
    setHeader("");
    vp::Json pick{{"index", position}, {"step", _riskStep}};
    SlotEvent event(SlotEvent::HAND_RESULT, pick);
    dispatchEvent(event);
    if (destroyed_) return;
    SoundFactory::playSound("doubleCardWaitingSound_mc");
}

void DoubleGame::setReslt(const std::shared_ptr<DoubleGameResultVO>& result) {
    // Testing the first card is enough, as clear() and initiateGame() empty and fill the four
    // places together.
    if (destroyed_ || !result || !_hand[0]) return;
    _result = result;
    for (auto& card : _hand) card->setInteractive(false);

    std::uint32_t picked = result->userCardSelectedIndex;
    if (picked >= static_cast<std::uint32_t>(kHandSize)) {
        logger().warn("result names position {}; showing position 0", picked);
        picked = 0;
    }
    _hand[picked]->setCardData(result->selectedCard);
    // Works on a copy, so the result keeps its own list. Cards are taken from the back: with A, B,
    // C and position 1 picked, positions 0, 2 and 3 get C, B and A. When the list runs out, the
    // remaining places get null card data.
    std::vector<std::shared_ptr<CardVO>> others = result->hand;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kHandSize); ++i) {
        if (i == picked) continue;
        std::shared_ptr<CardVO> card;
        if (!others.empty()) {
            card = others.back();
            others.pop_back();
        }
        _hand[i]->setCardData(card);
    }

    _hand[picked]->flip(kPickedHalf);
    steps_.callLater(kPickedHalf, [] { SoundFactory::playSound("openCardSound_mc"); });
    steps_.callLater(kOthersAt, [this, picked] {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kHandSize); ++i) {
            // The places are tested again because the cards may have been cleared in the meantime.
            if (i != picked && _hand[i]) _hand[i]->flip();
        }
        SoundFactory::playSound("openCardSound_mc");
        showResult();
    });
    steps_.callLater(kResultShownAt, [this] { dispatchResultShown(); });
}

// A draw counts only with a positive result. A result of 0 reads LOSE even when marked as a draw,
// which matches the close chosen in dealDoubleGameNextRound.
void DoubleGame::showResult() {
    if (_result->result > 0 && !_result->isDraw) {
        setHeader("YOU WIN $" + digits(_result->result) + "!");
        steps_.callLater(kWinSoundAfter, [] { SoundFactory::playSound("doubleWinSound2_mc"); });
    } else if (_result->result > 0) {
        setHeader("DRAW");
    } else {
        setHeader("LOSE");
    }
}

void DoubleGame::dispatchResultShown() {
    SpinResultEvent shown(SpinResultEvent::SHOW_DOUBLE_GAME_RESULT_COMPLETE);
    dispatchEvent(shown);
}

void DoubleGame::dealDoubleGameNextRound() {
    if (destroyed_ || !_result) return;
    steps_.callLater(kNextRoundAfter, [this] {
        if (_result->result > 0) {
            restart();
        } else {
            collectHandler();
        }
    });
}

void DoubleGame::restart() {
    auto fly = [this](const std::shared_ptr<HandCard>& card) {
        if (card) steps_.adopt(vp::tween(*card, kFlyOff, {{vp::Prop::X, kFlyX}, {vp::Prop::Y, kFlyY}}, vp::Ease::QuadIn).task());
    };
    fly(_dealerCard);
    for (auto& card : _hand) fly(card);
    // Waits as long as the cards fly; initiateGame() then removes them and deals new ones.
    steps_.callLater(kFlyOff, [this] { initiateGame(); });
}

void DoubleGame::collectHandler() {
    auto keep = sharedFromThis();  // the collect may remove this view
    clear();
    SlotEvent collect(SlotEvent::DOUBLE_GAME_COLLECT);
    dispatchEvent(collect);
}

// Safe to call twice. The flag goes up first, so the public entry points turn away calls arriving
// during or after the teardown.
void DoubleGame::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    _isDealerCardReady = false;
    clear();
    header_.cancelAll();
    steps_.cancelAll();
    // The header clip belongs to the shared skin and can outlive this view, so no tween may stay
    // on it.
    if (_winField) vp::killTweensOf(*_winField);
}

}  // namespace velmar
