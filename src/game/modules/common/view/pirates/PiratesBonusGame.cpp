/*
 * Runs the ship and its dotted route on top of the shared bonus-game flow. A winning pick raises
 * _currentRound in playWinSound, and startRound then sets two delayed steps going: changePoints
 * marks the dots after 0.2 s, and stopShipTween halts the ship after 0.5 s and lets it blink
 * again. The blink is a chain of fades in which each one starts the next. shipSteps_ holds the
 * delays and the fades alike, so destroy can cancel them together.
 */
#include "modules/common/view/pirates/PiratesBonusGame.h"

#include "modules/common/view/pirates/PiratesBonusItem.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"

namespace velmar {

namespace {

constexpr double kBlinkSeconds = 0.3;
constexpr double kDotsAfter = 0.2;
constexpr double kLegSeconds = 0.5;

}  // namespace

std::shared_ptr<ThemedBonusItem> PiratesBonusGame::makeItem(std::uint32_t) { return std::make_shared<PiratesBonusItem>(); }

// The items stand 175 apart, at x 105, 280, 455, 630 and 805 for index 0 to 4.
vp::Point PiratesBonusGame::itemPosition(std::uint32_t index) const { return {105 + 175.0 * index, 453}; }

bool PiratesBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    const bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    if (!skin()) return false;
    _currentRound = 0;
    startRound();
    return complete;
}

void PiratesBonusGame::prepareSkin() {
    _ship = skin()->getChild<vp::MovieClip>("mcShip");
    _dotsArray.clear();
    for (int n = 1; n <= kRounds; ++n) {
        auto d = skin()->getChild<vp::MovieClip>("mcDot" + std::to_string(n));
        if (d) {
            d->gotoAndStop(1);
            // The dot of the coming leg is the hidden one, so dot 1 starts hidden; changePoints
            // moves the gap on after each win.
            d->setVisible(n != 1);
        }
        // A missing dot is stored as null, so that place n - 1 still belongs to dot n.
        _dotsArray.push_back(d);
    }
}

std::shared_ptr<vp::MovieClip> PiratesBonusGame::dot(std::uint32_t n) const {
    return n >= 1 && n <= _dotsArray.size() ? _dotsArray[n - 1] : nullptr;
}

void PiratesBonusGame::showItemResult(std::uint32_t index, bool isWin, bool picked) {
    if (picked) ThemedBonusGame::showItemResult(index, isWin, picked);
}

void PiratesBonusGame::playWinSound() {
    ThemedBonusGame::playWinSound();
    // The cap keeps a further win on the last leg instead of running past the route.
    if (_currentRound < static_cast<std::uint32_t>(kRounds)) ++_currentRound;
    startRound();
}

void PiratesBonusGame::startRound() {
    if (_currentRound == 0) {
        _possibleToFade = true;
        fadeShip();
        return;
    }
    shipSteps_.callLater(kDotsAfter, [this] { changePoints(); });
    // Leg r covers frames 30(r - 1) + 1 to 30r: after win 2 the ship plays from frame 31, and
    // stopShipTween rests it on 60.
    if (_ship) _ship->gotoAndPlay(kLegFrames * (static_cast<int>(_currentRound) - 1) + 1);
    _possibleToFade = false;
    shipSteps_.callLater(kLegSeconds, [this] { stopShipTween(); });
}

void PiratesBonusGame::fadeShip() {
    if (!_ship) return;
    // Alpha goes to 0 only when both flags are set. While the ship sails _possibleToFade is down,
    // so a fade begun then heads for 1.
    const double to = _isShipVisible && _possibleToFade ? 0 : 1;
    _isShipVisible = !_isShipVisible;
    shipFade_.kill();
    shipFade_ = vp::tween(*_ship, kBlinkSeconds, {{vp::Prop::Alpha, to}}, vp::Ease::Linear, [this] { fadeShip(); });
    shipSteps_.adopt(shipFade_.task());
}

void PiratesBonusGame::stopShipTween() {
    if (_ship) _ship->gotoAndStop(kLegFrames * static_cast<int>(_currentRound));
    _possibleToFade = true;
    fadeShip();
}

void PiratesBonusGame::changePoints() {
    if (auto d = dot(_currentRound)) {
        d->setVisible(true);
        d->gotoAndStop(2);
    }
    if (_currentRound < static_cast<std::uint32_t>(kRounds)) {
        if (auto next = dot(_currentRound + 1)) next->setVisible(false);
    }
}

void PiratesBonusGame::restartGame() {
    ThemedBonusGame::restartGame();
    enableButtons();
}

void PiratesBonusGame::enableButtons() {
    for (auto& item : _bonusItemArray) item->setClickEnabled(true);
}

void PiratesBonusGame::resetAssets() {
    ThemedBonusGame::resetAssets();
    for (auto& d : _dotsArray) {
        if (!d) continue;
        d->gotoAndStop(1);
        d->setVisible(true);
    }
    if (_ship) _ship->gotoAndStop(1);
}

void PiratesBonusGame::destroy() {
    // The delays and the fade call back into this view, so they stop before the base class takes
    // it down.
    shipSteps_.cancelAll();
    shipFade_.kill();
    if (_ship) {
        vp::killTweensOf(*_ship);
        _ship->stop();
    }
    ThemedBonusGame::destroy();
}

}  // namespace velmar
