/*
 * Fills the panel's text fields, progress bar and star from a UserVO and turns its button clicks
 * into events or a mute toggle. initInstance wires the buttons, the coin and its sound; update
 * then passes the user to the credits, rating and keys parts in turn. Credits and rating remember
 * what was last settled and compare new values with it, so a higher balance is counted up and an
 * unchanged rating is not animated again. The count-up runs as a chain of delayed calls in
 * countTasks_, while the bar's tweens live in tweens_.
 */
#include "view/components/TopPanel.h"

#include <cmath>

#include "framework/utils/NumberUtil.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/TextField.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/elements/MoneyIcon.h"

namespace velmar {

namespace {

// Ratings are shown by their whole part (the grouping works on the number's text).
std::string grouped(double value) { return NumberUtil::splitNumberWithComma(std::isfinite(value) ? std::trunc(value) : 0); }

// A field the clip does not have is skipped without a word.
void setText(vp::DisplayObjectContainer& panel, const char* field, const std::string& text) {
    if (auto tf = panel.getChild<vp::TextField>(field)) tf->setText(text);
}

}  // namespace

TopPanel::TopPanel() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcTopBarGame")) {}

// A count cut short by the panel's end would otherwise leave the coin sound playing.
TopPanel::~TopPanel() {
    if (soundPlaying_) _soundChannel.stop();
}

void TopPanel::initInstance() {
    // The first button doubles as the "already set up" mark: a second call would wire the clicks
    // twice and add another coin.
    if (_buyCreditsButton) return;
    _buyCreditsButton = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("mcBuyCreditsButton"), true);
    _buyCreditsButton->addEventListener("click", [this](vp::Event&) { dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_DATA_REQUEST)); });
    _backButton = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("mcBackButton"), false);
    _backButton->addEventListener("click", [this](vp::Event&) {
        dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
        // Locks the button after the first click, so one visit sends one close; it stays locked
        // until setCloseEnabled(true).
        setCloseEnabled(false);
    });
    _soundOffButton = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("mcSoundOffButton"), false);
    _soundOffButton->setVisible(false);
    _soundOffButton->addEventListener("click", [this](vp::Event&) { toggleSound(); });
    _settingsButton = std::make_unique<TwinButton>(getChild<vp::DisplayObjectContainer>("mcSettingsButton"), true);
    _settingsButton->addEventListener("click", [this](vp::Event&) { toggleSound(); });
    // The full-screen button is hidden and its place goes to the two sound buttons, which lie on
    // top of each other because toggleSound shows one at a time.
    if (auto full = getChildByName("mcFullScreenButton")) {
        full->setVisible(false);
        for (const char* name : {"mcSettingsButton", "mcSoundOffButton"})
            if (auto b = getChildByName(name)) b->setPosition(full->x(), full->y());
    }
    _moneyIcon = std::make_shared<MoneyIcon>();
    _moneyIcon->setPosition(472, 4);
    addChild(_moneyIcon);
    _moneySound = vp::ClipLibrary::instance().sound("sndMoney");
    _soundMuted = false;
}

void TopPanel::update(const UserVO& currentUser) {
    updateCredits(currentUser);
    updateRating(currentUser);
    updateKeys(currentUser);
}

void TopPanel::showCredits(std::uint32_t value) { setText(*this, "tfCredits", NumberUtil::splitNumberWithComma(value)); }

// Any count still running is dropped first. _currentCreditCount moves only when a count ends, so
// an update in the middle of one counts again from the old settled number: settled at 100 and on
// its way to 200, a new 300 starts from 100.
void TopPanel::updateCredits(const UserVO& currentUser) {
    countTasks_.cancelAll();
    endCount();
    const std::uint32_t credits = currentUser.credits;
    // A settled 0 also stands for "nothing shown yet", so the first balance appears at once; equal
    // and lower balances are not counted either.
    if (_currentCreditCount != 0 && credits > _currentCreditCount) {
        countStep(_currentCreditCount, credits, 1);
    } else {
        showCredits(credits);
        _currentCreditCount = credits;
    }
}

// Each step adds twice the last one. From 100 to 110 the field shows 101, 103 and 107; the next
// sum, 115, passes the target, so 110 is shown and settled. The sums are 64-bit, so they do not
// wrap near the top of the 32-bit credits.
void TopPanel::countStep(std::uint64_t value, std::uint32_t target, std::uint64_t increment) {
    // An increment of 1 marks the first step, the one that starts the coin and the sound. With a
    // difference of 1 the same call also ends them.
    if (increment == 1) {
        counting_ = true;
        if (_moneyIcon) {
            _moneyIcon->gotoAndStop(1);
            _moneyIcon->play();
        }
        if (_moneySound) {
            _soundChannel = _moneySound->play(100, 0.5);
            soundPlaying_ = true;
        }
    }
    const std::uint64_t next = value + increment;
    if (next < target) {
        showCredits(static_cast<std::uint32_t>(next));
        countTasks_.callLater(COUNT_STEP_TIME, [this, next, target, increment] { countStep(next, target, increment * 2); });
        return;
    }
    countTasks_.cancelAll();
    endCount();
    showCredits(target);
    _currentCreditCount = target;
}

void TopPanel::endCount() {
    counting_ = false;
    if (_moneyIcon) _moneyIcon->gotoAndStop(1);
    if (soundPlaying_) {
        _soundChannel.stop();
        soundPlaying_ = false;
    }
}

// A rating of 150 between 100 and 300 gives 50 / 200 = 0.25. There is no lower bound: a rating
// under the level's start gives a negative value.
double TopPanel::levelProgress(const UserVO& user) {
    const double span = user.nextLevelRating - user.currentLevelRating;
    if (std::isnan(user.rating) || std::isnan(user.currentLevelRating) || std::isnan(user.nextLevelRating) || !(span > 0))
        return 1;
    const double f = (user.rating - user.currentLevelRating) / span;
    return std::isfinite(f) ? std::min(f, 1.0) : 1;
}

void TopPanel::updateRating(const UserVO& currentUser) {
    const double rating = currentUser.rating;
    // Written with negations so that a NaN rating counts as "not higher"; then a higher level
    // alone lets the update through. Both remembered values start at -1, so a first rating or
    // level of 0 passes.
    if (!(rating > _currentRaiting) && !(static_cast<std::int64_t>(currentUser.level) > _currentLevel)) return;
    _currentRaiting = std::isnan(rating) ? _currentRaiting : rating;
    _currentLevel = currentUser.level;

    if (currentUser.nextLevelRating < RATING_PAIR_LIMIT && rating < RATING_PAIR_LIMIT)
        setText(*this, "tfLevel", grouped(rating) + " / " + grouped(currentUser.nextLevelRating));
    else
        setText(*this, "tfLevel", grouped(rating));
    setText(*this, "tfLevelNumber", std::to_string(currentUser.level));

    const double f = levelProgress(currentUser);
    if (auto bar = getChild<vp::DisplayObjectContainer>("mcProgressBar")) {
        auto fill = bar->getChildByName("progress_bar_progress");
        auto edge = bar->getChild<vp::MovieClip>("progress_bar_edge_anim");
        if (fill) {
            const double w = fill->width();
            // The fill keeps its width and slides: at f = 0.25 and w = 200 its x ends at -150 and
            // the edge clip's at 50, which is -150 + 200.
            tweens_.adopt(vp::tween(fill, PROGRESS_TIME, {{vp::Prop::X, f * w - w}}).task());
            if (edge) {
                edge->setX(0);
                // The tween's end callback holds the edge weakly, so it does not keep the clip
                // alive.
                std::weak_ptr<vp::MovieClip> weakEdge = edge;
                tweens_.adopt(vp::tween(edge, PROGRESS_TIME, {{vp::Prop::X, f * w}}, vp::Ease::QuadOut, [weakEdge] {
                                  if (auto e = weakEdge.lock()) e->play();
                              }).task());
            }
        }
    }
    if (auto star = getChild<vp::MovieClip>("mcStarAnim")) {
        star->gotoAndStop(1);
        star->play();
    }
}

void TopPanel::updateKeys(const UserVO& currentUser) { setText(*this, "tfKeys", std::to_string(currentUser.keys)); }

void TopPanel::setCloseEnabled(bool enabled) {
    if (_backButton) _backButton->setEnabled(enabled);
}

bool TopPanel::closeEnabled() const { return _backButton && _backButton->enabled(); }

// Both sound buttons come here. The settings button is the one seen with sound on, the sound-off
// button the one seen while muted; the hidden one is disabled too.
void TopPanel::toggleSound() {
    if (!_settingsButton || !_soundOffButton) return;
    _soundMuted = !_soundMuted;
    vp::SoundEngine::instance()->setGlobalVolume(_soundMuted ? 0 : 1);
    TwinButton& off = _soundMuted ? *_settingsButton : *_soundOffButton;
    TwinButton& on = _soundMuted ? *_soundOffButton : *_settingsButton;
    off.setVisible(false);
    off.setEnabled(false);
    on.setEnabled(true);
    on.setVisible(true);
}

}  // namespace velmar
