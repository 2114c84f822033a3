/*
 * Turns a spin or double-up answer into a walk over steps 0 to 13, where a step either waits or
 * lets the next one run. The answer handlers fill a result, book what is due at once and call
 * nextStep, which runs steps until one waits. The walk resumes through onCompletion, when the
 * module bus reports the awaited type, or through the close listener added by openPopup. At most
 * one of spin_ and double_ is set. Won coins gather in the slot model's currentWin until collect
 * moves them to the balance.
 */
#include "modules/common/controller/SpinResultController.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/AchievmentVO.h"
#include "model/vo/LevelDataVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/controller/ResultPopups.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/mvc/Injector.h"
#include "services/FBService.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

namespace json = vp::json;
using SR = SpinResultEvent;

namespace {

// The completion types the sequencer hears, each with the step it goes on at.
constexpr std::array<std::pair<std::string_view, int>, 13> kStepAfter = {{
    {"", 0},
    {SR::STOP_ROLLS_COMPLETE, 1},
    {SR::SHOW_WIN_LINES_COMPLETE, 2},
    {SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE, 2},
    {SR::SHOW_NEW_STAR_POPUP_COMPLETE, 3},
    {SR::SHOW_NEW_LEVEL_POPUP_COMPLETE, 4},
    {SR::SHOW_ACHIEVEMENT_POPUP_COMPLETE, 5},
    {SR::SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE, 6},
    {SR::SHOW_MEGA_WIN_POPUP_COMPLETE, 7},
    {SR::SHOW_BIG_WIN_POPUP_COMPLETE, 8},
    {SR::SHOW_BONUS_GAME_COMPLETE, 9},
    {SR::SHOW_BONUS_RESULT_COMPLETE, 10},
    {SR::SHOW_FREESPINS_COMPLETE, 11},
}};
// The closing step, which hands control back to the player or to the double-up game.
constexpr int kLastStep = 13;

// Maps a finished step to the next one to try: SHOW_WIN_LINES_COMPLETE gives 2, the star reward.
// The double-up result gives 2 as well, which skips the win lines of step 1. A type found nowhere
// gives kLastStep, so the chain ends instead of repeating steps.
int stepAfter(std::string_view completion) {
    if (completion == SR::SHOW_FREESPINS_RESULT_COMPLETE) return 12;
    for (auto& [type, step] : kStepAfter)
        if (type == completion) return step;
    return kLastStep;
}

// A server number that must be finite to be used; anything else counts as 0.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }
// A win as the social network's score, which counts in 32 signed bits.
std::int32_t score(double win) { return static_cast<std::int32_t>(vp::json::clampToInt64(win, 0, INT32_MAX)); }

}  // namespace

SpinResultController::SpinResultController(std::shared_ptr<vp::ContextBus> contextBus,
                                           std::shared_ptr<vp::ModuleBus> moduleBus)
    : contextBus_(std::move(contextBus)), moduleBus_(std::move(moduleBus)) {
    auto& bus = *moduleBus_;
    listeners_ += bus.addEventListener(SlotEvent::SPIN_RESULT, this, &SpinResultController::onSpinResult);
    listeners_ += bus.addEventListener(SlotEvent::DOUBLE_GAME_RESULT, this, &SpinResultController::onDoubleGameResult);
    // The completions of the bonus result and the free-spins result are not subscribed to, because
    // those two steps go on only when their popup closes.
    for (const char* t : {SR::STOP_ROLLS_COMPLETE, SR::SHOW_WIN_LINES_COMPLETE, SR::SHOW_NEW_STAR_POPUP_COMPLETE,
                          SR::SHOW_NEW_LEVEL_POPUP_COMPLETE, SR::SHOW_ACHIEVEMENT_POPUP_COMPLETE,
                          SR::SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE, SR::SHOW_MEGA_WIN_POPUP_COMPLETE,
                          SR::SHOW_BIG_WIN_POPUP_COMPLETE, SR::SHOW_BONUS_GAME_COMPLETE, SR::SHOW_FREESPINS_COMPLETE,
                          SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE})
        listeners_ += bus.addEventListener(t, this, &SpinResultController::onCompletion);
    listeners_ += bus.addEventListener(SR::REQUEST_MONEY_COLLECT, [this](vp::Event&) { collect(); });
    listeners_ += bus.addEventListener(SR::REQUEST_DOUBLE_GAME, [](vp::Event&) {});
}

SpinResultController::~SpinResultController() { dispose(); }

void SpinResultController::inject(vp::Injector& in) {
    model_ = in.get<ApplicationModel>();
    slotModel_ = in.get<SlotModel>();
    dataService_ = in.get<ServerDataService>();
    // The social service is optional, so fbService_ can stay null and each posting tests it first.
    if (in.hasMapping<FBService>()) fbService_ = in.get<FBService>();
}

// A second call returns at once, so an explicit dispose followed by the destructor does the work
// once. The listeners hold a bare `this` and must be gone before the object is. The flag also
// stops a nextStep that is called directly.
void SpinResultController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    listeners_.clear();
    achievementWait_.disconnect();
    popupListeners_.clear();
}

std::shared_ptr<AwardedActionResultVO> SpinResultController::latestResult() const {
    if (spin_) return spin_;
    return double_;
}

void SpinResultController::sendModule(const char* type) { moduleBus_->dispatchEvent(SpinResultEvent(type)); }

template <class P>
void SpinResultController::sendModule(const char* type, P payload) {
    moduleBus_->dispatchEvent(SpinResultEvent(type, EventData(std::move(payload))));
}

void SpinResultController::readAwards(const vp::Json& a, AwardedActionResultVO& r) const {
    r.hasNewLevel = json::flagField(a, "hasNewLevel");
    // Made even when no level was gained, so newLevelData can be dereferenced for any result that
    // passed through here.
    auto level = std::make_shared<LevelDataVO>();
    level->reward = json::uintField(a, "hasNewLevel");  // the flag is also the level's coins
    level->maxBetPerLine = json::uintField(a, "maxBetPerLine");
    level->moneyMachineBank = json::uintField(a, "moneyMachineBank");
    level->newGameUnlocked = json::uintField(a, "newGameUnlocked");
    level->levelNumber = json::uintField(a, "levelNumber");
    level->nextLevelRating = json::uintField(a, "nextLevelRating");
    level->currentLevelRating = json::uintField(a, "currentLevelRating");
    r.newLevelData = std::move(level);
    r.achievementId = json::uintField(a, "achivment");
    // Achievement id 0 stands for none.
    r.hasAchievement = r.achievementId > 0;
    r.stars = json::uintField(a, "stars");
    r.rating = json::realField(a, "rating");
    r.hasStarReward = json::flagField(a, "hasStarReward");
    r.starRewardKeys = json::uintField(a, "starRewardKeys");
    r.starRewardCoins = json::uintField(a, "starRewardCoins");
    r.starRewardLines = json::uintField(a, "starRewardLines");
}

const vp::Json* SpinResultController::resultAnswer(vp::Event& e) {
    const vp::Json* answer = static_cast<SlotEvent&>(e).eventData.json();
    if (answer && answer->is_object()) return answer;
    // Nothing to present: the step ends as if the answer had brought nothing.
    spin_.reset();
    double_.reset();
    // With both results gone this only clears awaiting_, so a late completion of the previous
    // chain is ignored as well.
    nextStep();
    return nullptr;
}

// Books the answer before any step is shown, and the order counts: free spins are awarded before
// one is used up, and the win, debit and progress are in the models before nextStep lets listeners
// read them.
void SpinResultController::onSpinResult(vp::Event& e) {
    const vp::Json* answer = resultAnswer(e);
    if (!answer) return;
    const vp::Json& a = *answer;
    auto r = std::make_shared<SpinResultVO>();
    readAwards(a, *r);
    r->spinType = json::textField(a, "spinType");
    r->stake = json::realField(a, "stake");
    r->linesCount = json::uintField(a, "linesCount");
    // The win is added to a running sum, which a single NaN or infinity would spoil for the rest
    // of a free-spin run.
    r->winning = finiteOrZero(json::realField(a, "win"));
    vp::Json combination = vp::Json::object();
    for (auto [to, from] : {std::pair{"winsatlines", "winAtLines"}, {"pics", "pics"}, {"lines", "lines"},
                            {"winSymbolsAtLines", "winSymbolsAtLines"}})
        if (const vp::Json* v = json::find(a, from)) combination[to] = *v;
    r->combination = std::move(combination);
    r->isBonusAvailable = json::flagField(a, "bonus");
    r->bonusSymbolCount = json::intField(a, "bonusSymbolCount");
    r->isFreeSpinAvailable = json::flagField(a, "freespin");
    r->freespinSymbolCount = json::intField(a, "freespinSymbolCount");

    const double totalBet = r->stake * r->linesCount;
    // Both limits are strict. At a total bet of 200, a win of 1000 is neither, 1001 to 5000 is
    // big, and 5001 is mega. A win is never both.
    r->isMegaWin = r->winning > MEGA_WIN_MULTIPLIER * totalBet;
    r->isBigWin = !r->isMegaWin && r->winning > BIG_WIN_MULTIPLIER * totalBet;
    if (const vp::Json* symbols = json::find(a, "winSymbolsAtLines"); symbols && symbols->is_array())
        for (const auto& line : *symbols)
            if (line.is_array() && line.size() == 5) r->isFiveInARow = true;
    // Five in a row replaces the big-win announcement but not the mega one, so a mega win with
    // five in a row gets two announcements, one after the other.
    if (r->isFiveInARow) r->isBigWin = false;

    auto& slot = *slotModel_;
    if (r->isFreeSpinAvailable) {
        const std::uint32_t maxLines = model_->currentSlot ? model_->currentSlot->maxLinesCount : 0;
        // The length of the award follows the slot's line maximum: 5 spins for 9 or 18 lines, 10
        // for 30 lines, and none for other values or when no slot is open.
        const std::uint32_t award = maxLines == 9 || maxLines == 18 ? 5 : maxLines == 30 ? 10 : 0;
        slot.freeSpinLeft += award;
        slot.freeSpinsTotal += award;
        // No run on this line maximum: no free-spin intro, counter or free spin follows.
        if (award == 0) {
            logger_.warn("free spins awarded on a slot of {} lines: none counted", maxLines);
            r->isFreeSpinAvailable = false;
        }
    }
    // Uses up the free spin just played, after new awards were added. With 1 left and 5 newly won
    // the count goes 1, 6, 5 and the run continues; without the award it reaches 0 and the run is
    // marked finished.
    if (r->spinType == "freespin" && slot.freeSpinLeft > 0) {
        --slot.freeSpinLeft;
        if (slot.freeSpinLeft == 0) r->freeSpinsFinished = true;
    }
    spin_ = r;
    double_.reset();
    // Added rather than assigned, so the wins of a free-spin run build up into one pending sum.
    slot.currentWin += r->winning;
    slot.spinType = r->spinType;

    // Only a paid spin costs coins and earns experience. A free spin also leaves the slot's stars
    // and rating as they were.
    if (r->spinType == "basic") {
        const double bet = std::floor(finiteOrZero(totalBet));
        model_->updateRating(bet, true);
        model_->updateCredits(-json::clampToInt64(bet), true);
        updateSlotProgress(*r);
    }
    nextStep();
}

void SpinResultController::onDoubleGameResult(vp::Event& e) {
    const vp::Json* answer = resultAnswer(e);
    if (!answer) return;
    const vp::Json& a = *answer;
    auto r = std::make_shared<DoubleGameResultVO>();
    readAwards(a, *r);
    r->result = json::uintField(a, "result");
    // Has to be compared before currentWin is overwritten below; afterwards every result would
    // look like a draw.
    r->isDraw = r->result == slotModel_->currentWin;
    double_ = r;
    spin_.reset();
    slotModel_->dealHand(r);
    // The result replaces the pending win instead of adding to it: with 100 at stake, a result of
    // 200 leaves 200 pending and a result of 0 leaves nothing to collect.
    slotModel_->currentWin = r->result;
    if (const double bet = json::realField(a, "bet"); std::isfinite(bet) && bet != 0) model_->updateRating(bet, true);
    updateSlotProgress(*r);
    nextStep();
}

void SpinResultController::updateSlotProgress(const AwardedActionResultVO& r) {
    auto slot = model_->currentSlot;
    if (!slot) return;
    // Listeners are told only of a real change, so an answer with the same stars and rating sends
    // no event.
    if (slot->stars == r.stars && slot->rating == r.rating) return;
    slot->stars = r.stars;
    slot->rating = r.rating;
    moduleBus_->dispatchEvent(SlotEvent(SlotEvent::SLOT_EXP_UPDATED));
}

void SpinResultController::onCompletion(vp::Event& e) {
    // Popup steps leave awaiting_ empty, so while a popup is up a completion from the bus cannot
    // move the chain on a second time.
    if (e.type() != awaiting_) {
        logger_.debug("{} while waiting for {}: ignored", e.type(), awaiting_.empty() ? "nothing" : awaiting_);
        return;
    }
    nextStep(e.type());
}

// Pays out on the player's request, after a bonus on a paid spin, and at the end of a free-spin
// run. A repeated call finds 0 pending and credits nothing more.
void SpinResultController::collect() {
    const double win = finiteOrZero(slotModel_->currentWin);
    slotModel_->currentWin = 0;
    // Zeroed first: the balance's listeners (the control panel) see no pending win.
    credit(json::clampToInt64(win));
}

void SpinResultController::credit(std::int64_t coins) {
    if (model_->updateCredits(coins, true)) return;
    // The balance holds at its bound; the server's count is the one to show.
    logger_.warn("a credit of {} passes the balance's count: the server's balance is asked", coins);
    dataService_->getUserInfo(model_->currentUser->uid);
}

// Clears the awaited type first, so the completion that led here cannot count twice. Then it tries
// steps in rising order until one answers Wait::Yes; steps that do not apply answer Wait::No and
// are passed in the same call.
void SpinResultController::nextStep(const std::string& prevStep) {
    awaiting_.clear();
    if (disposed_ || !latestResult()) return;  // with no result nothing is presented
    for (int step = stepAfter(prevStep); step <= kLastStep; ++step)
        if (runStep(step) == Wait::Yes) return;
}

// Carries out one step for the current result. Wait::Yes means that something outside this loop
// must resume the chain, or that the chain has ended.
SpinResultController::Wait SpinResultController::runStep(int step) {
    auto& slot = *slotModel_;
    const bool spin = spin_ != nullptr;
    const auto result = latestResult();
    switch (step) {
    case 0:
        // Set before the dispatch, so that a listener which completes during the dispatch itself
        // is still recognised. The other steps that wait on the bus keep the same order.
        awaiting_ = spin ? SR::STOP_ROLLS_COMPLETE : SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE;
        if (spin) sendModule(SR::STOP_ROLLS, spin_->combination);
        else sendModule(SR::SHOW_DOUBLE_GAME_RESULT, double_);
        return Wait::Yes;
    case 1:
        awaiting_ = SR::SHOW_WIN_LINES_COMPLETE;
        sendModule(SR::SHOW_WIN_LINES, result);
        return Wait::Yes;
    case 2:
        if (!result->hasStarReward) return Wait::No;
        sendModule(SR::SHOW_NEW_STAR_POPUP, result);
        // The reward is booked when the popup closes, not when it opens, and before the next step
        // runs.
        openPopup(result_popups::newStar(*result), [this] { starReward(); }, SR::SHOW_NEW_STAR_POPUP_COMPLETE);
        return Wait::Yes;
    case 3:
        if (!result->hasNewLevel) return Wait::No;
        sendModule(SR::SHOW_NEW_LEVEL_POPUP, result);
        openPopup(result_popups::newLevel(*result->newLevelData), [this] { levelReward(); },
                  SR::SHOW_NEW_LEVEL_POPUP_COMPLETE);
        return Wait::Yes;
    case 4:
        if (!result->hasAchievement) return Wait::No;
        sendModule(SR::SHOW_ACHIEVEMENT_POPUP, result);
        // The listener is in place before the request goes out. Nothing is awaited on the bus
        // here: the chain resumes when the popup opened by onAchievementData closes.
        achievementWait_ = moduleBus_->addEventListener(SlotEvent::ACHIEVMENT_DATA_RECIEVED, this,
                                                        &SpinResultController::onAchievementData);
        achievementTicket_ = dataService_->getAchievmentById(result->achievementId);
        return Wait::Yes;
    case 5:
        if (!spin || !spin_->isFiveInARow) return Wait::No;
        sendModule(SR::SHOW_FIVE_IN_A_ROW_POPUP, spin_);
        openPopup(result_popups::winAnnouncement(spin_->winning, result_popups::FIVE_OF_A_KIND), {},
                  SR::SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE);
        return Wait::Yes;
    case 6:
        if (!spin || !spin_->isMegaWin) return Wait::No;
        sendModule(SR::SHOW_MEGA_WIN_POPUP, spin_);
        openPopup(result_popups::winAnnouncement(spin_->winning, result_popups::MEGA_WIN), {},
                  SR::SHOW_MEGA_WIN_POPUP_COMPLETE);
        return Wait::Yes;
    case 7:
        if (!spin || !spin_->isBigWin) return Wait::No;
        sendModule(SR::SHOW_BIG_WIN_POPUP, spin_);
        // The big win is posted when its popup closes; the five-in-a-row and mega announcements
        // have no such effect.
        openPopup(
            result_popups::winAnnouncement(spin_->winning, result_popups::BIG_WIN),
            [this] {
                auto s = model_->currentSlot;
                if (fbService_ && s)
                    fbService_->postGetBigWin(s->fbBigWinId.value_or(""), score(spin_->winning));
            },
            SR::SHOW_BIG_WIN_POPUP_COMPLETE);
        return Wait::Yes;
    case 8:
        if (!spin || !spin_->isBonusAvailable) return Wait::No;
        awaiting_ = SR::SHOW_BONUS_GAME_COMPLETE;
        sendModule(SR::SHOW_BONUS_GAME, spin_);
        return Wait::Yes;
    case 9:
        if (!spin || slot.bonusTotalWin == 0) return Wait::No;
        sendModule(SR::SHOW_BONUS_RESULT, spin_);
        // Only shows the bonus sum. Step 10 moves it to the pending win once this popup is closed.
        openPopup(result_popups::message(SmallPopup::BONUS_CONTENT, vp::Json{{"win", slot.bonusTotalWin}}), {},
                  SR::SHOW_BONUS_RESULT_COMPLETE);
        return Wait::Yes;
    case 10: {
        if (!spin) return Wait::No;
        // Remembered before the sum is zeroed, because the decision to collect below still needs
        // it. Zeroing keeps a later pass from adding the same bonus again.
        const bool paidIn = slot.bonusTotalWin > 0;
        if (paidIn) {
            slot.currentWin += slot.bonusTotalWin;
            slot.bonusTotalWin = 0;
        }
        if (spin_->isFreeSpinAvailable) {
            awaiting_ = SR::SHOW_FREESPINS_COMPLETE;
            sendModule(SR::SHOW_FREESPINS, spin_);
            return Wait::Yes;
        }
        // On a paid spin the bonus is collected at once together with the line wins: 40 from lines
        // and 200 from the bonus pay 240. During a free spin it stays pending until the run ends.
        // A paid spin without a bonus leaves its win for the player to collect or double.
        if (paidIn && spin_->spinType != "freespin") collect();
        return Wait::No;
    }
    case 11:
        if (!spin || !(spin_->spinType == "freespin" || spin_->isFreeSpinAvailable)) return Wait::No;
        // Spins remain, so the next one is requested with the lines and stake kept in the slot
        // model. This covers both the paid spin that won the run and each free spin within it.
        if (slot.freeSpinLeft > 0) {
            SpinRequestVO next{slot.currentLinesCount, slot.currentStake, true};
            moduleBus_->dispatchEvent(SlotEvent(SlotEvent::SPIN, EventData::of(next)));
            return Wait::Yes;  // the chain ends here; the free spin's answer starts the next
        }
        sendModule(SR::SHOW_FREESPINS_RESULT, spin_);
        // A run that won nothing gets no popup, and the walk goes straight on to the last steps.
        if (slot.currentWin <= 0) return Wait::No;
        openPopup(result_popups::message(SmallPopup::FREESPIN_CONTENT,
                                         vp::Json{{"totalWin", slot.currentWin}, {"freespinCount", slot.freeSpinsTotal}}),
                  [this] {
                      // Runs before step 12 collects, so currentWin still holds the whole run. At
                      // 20 lines and a stake of 10 the win is posted from 600 coins upwards.
                      auto& sm = *slotModel_;
                      auto s = model_->currentSlot;
                      if (fbService_ && s && sm.currentWin >= sm.currentLinesCount * sm.currentStake * FREE_SPINS_MULTIPLIER)
                          fbService_->postWinFreeSpeens(s->fbFreeSpinsId.value_or(""), score(sm.currentWin));
                  },
                  SR::SHOW_FREESPINS_RESULT_COMPLETE);
        return Wait::Yes;
    case 12:
        // Pays the whole run in one go, after its result popup has closed.
        if (spin && spin_->spinType == "freespin") collect();
        return Wait::No;
    default:
        // The end of the chain. awaiting_ stays empty, so later completions are ignored until a
        // new answer starts the walk again.
        if (spin) sendModule(SR::ALLOW_USER_INPUT);
        else if (double_) sendModule(SR::DEAL_DOUBLE_GAME);
        return Wait::Yes;
    }
}

// Both listeners must be added before the popup is shown, and the effect before the continuation,
// so that a reward is booked before the next step reads the models or replaces the result.
void SpinResultController::openPopup(const vp::DisplayObjectPtr& popup, std::function<void()> effect,
                                     const char* continueAfter) {
    // Ours first: they run before the popup manager takes the popup away.
    if (effect) popupListeners_ += popup->addEventListener("close", [effect = std::move(effect)](vp::Event&) { effect(); });
    const std::string next = continueAfter;
    popupListeners_ += popup->addEventListener("close", [this, next](vp::Event&) { nextStep(next); });
    try {
        PopupManager::showPopup(popup, true, 0);
    } catch (const std::exception& ex) {
        logger_.error("no popup layer ({}): the step goes on unseen", ex.what());
        // Closing by hand runs the effect and the continuation as if the player had closed the
        // popup. Without it the reward would be lost and the chain would stop here.
        popup->dispatchEvent("close");
    }
}

void SpinResultController::starReward() {
    const auto r = latestResult();
    if (!r) return;
    credit(r->starRewardCoins);
    model_->updateKeys(r->starRewardKeys, true);
    // The new line maximum also decides later free-spin awards: going from 18 to 30 lines raises
    // an award from 5 spins to 10. A value of 0 leaves the maximum unchanged.
    if (r->starRewardLines > 0 && model_->currentSlot) model_->currentSlot->maxLinesCount = r->starRewardLines;
    moduleBus_->dispatchEvent(SlotEvent(SlotEvent::NEW_STAR_ACHIEVED));
}

void SpinResultController::levelReward() {
    const auto r = latestResult();
    if (!r) return;
    credit(r->newLevelData->reward);
    model_->updateUserLevel(*r->newLevelData);
    // The event is held back when this spin has just awarded free spins; the coins and the level
    // itself are booked either way.
    if (double_ || (spin_ && !spin_->isFreeSpinAvailable))
        moduleBus_->dispatchEvent(SlotEvent(SlotEvent::NEW_LEVEL_ACHIEVED));
}

void SpinResultController::onAchievementData(vp::Event& e) {
    // Only the answer to this sequencer's own request: the lobby asks for achievements too.
    if (dataService_->currentTicket() != achievementTicket_) return;
    // One answer is enough: the next achievement step connects anew.
    achievementWait_.disconnect();
    const vp::Json* wrapped = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* a = wrapped ? json::find(*wrapped, "result") : nullptr;
    auto vo = std::make_shared<AchievmentVO>();
    if (a) {
        vo->achievmentType = json::textField(*a, "type");
        vo->description = json::textField(*a, "description");
        vo->params = json::uintField(*a, "params");
        vo->reward = json::uintField(*a, "reward");
        vo->fbAchievementId = json::textField(*a, "fbAchievementId");
    }
    // Unlike the star and level rewards, these coins are booked before the popup opens. The popup
    // opens even when the answer had no "result", because its close is what moves the chain on.
    credit(vo->reward);
    openPopup(result_popups::message(SmallPopup::ACHIEVMENT_CONTENT,
                                     vp::Json{{"achievmentType", vo->achievmentType.value_or("")},
                                              {"params", vo->params},
                                              {"reward", vo->reward}}),
              [this, vo] {
                  if (fbService_) fbService_->postEarnAchievement(vo->fbAchievementId.value_or(""));
              },
              SR::SHOW_ACHIEVEMENT_POPUP_COMPLETE);
}

}  // namespace velmar
