/*
 * Turns a QuestVO into what the quest popup's clip shows and runs its countdown. The opener must
 * set questVO, and the player's level if it matters, before initInstance, which fills the fields,
 * starts the timer and calls playIn last. The ready button is built with false and enabled later
 * in onShown. From then on timerTick refreshes the time text until destroy cancels it.
 */
#include "view/slots/popups/QuestPopup.h"

#include <array>
#include <string_view>

#include "modules/base_slot/view/QuestIcon.h"
#include "platform/display/TextField.h"

namespace velmar {

namespace {

struct Task {
    std::string_view type;
    const char* text;
};

constexpr std::array<Task, 7> kTasks = {{
    {"money", "Win {aim} coins and get {reward} coins bonus!"},
    {"fiveInARow", "Get five-in-a-row {aim} times and get {reward} coins!"},
    {"double", "Win 3 steps at risk game {aim} times and get {reward} coins!"},
    {"spins", "Make {aim} spins and get {reward} coins!"},
    {"bonus", "Play {aim} bonus games and get {reward} coins!"},
    {"stars", "Get {aim} stars on the slots and receive {reward} coins!"},
    {"levels", "Increase {aim} levels and receive {reward} coins!"},
}};

constexpr const char* kUnknownTask = "Do something FTW!";

// Replaces just the first occurrence and leaves the text alone when the placeholder is absent, so
// kUnknownTask passes through taskText unchanged.
void replaceOnce(std::string& s, std::string_view what, const std::string& with) {
    if (const auto at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
}

}  // namespace

QuestPopup::QuestPopup() : TimelinePopup("mcQuestPopup") {}

// Looks for an exact, case-sensitive match. An unknown or empty type gets kUnknownTask, so callers
// always receive some text.
std::string QuestPopup::getTaskMerkupByType(const std::string& type) {
    for (const auto& t : kTasks)
        if (t.type == type) return t.text;
    return kUnknownTask;
}

// A "spins" quest with aim 50 and reward 1000 becomes "Make 50 spins and get 1000 coins!". A quest
// without a type is looked up as an empty string and ends with the fallback text.
std::string QuestPopup::taskText(const QuestVO& quest) {
    std::string text = getTaskMerkupByType(quest.type.value_or(""));
    replaceOnce(text, TXT_AIM, std::to_string(quest.aim));
    replaceOnce(text, TXT_REWARD, std::to_string(quest.reward));
    return text;
}

// The level is tested first, so a player at level 4 sees the unlock line even if the quest is
// complete. From level 5 an unfinished quest with progress 3 of 10 gives "( 3 / 10 )".
std::string QuestPopup::progressText(const QuestVO& quest, int level) {
    if (level < static_cast<int>(UNLOCK_LEVEL)) return "UNLOCKED AT  LEVEL 5!";
    if (quest.isComplete) return "Mission complete! Wait for the next one!";
    return "( " + std::to_string(quest.progress) + " / " + std::to_string(quest.aim) + " )";
}

void QuestPopup::initInstance() {
    // Without a quest there is nothing to show, and an existing button means the popup is already
    // set up, so a second call would add a second click handler.
    if (!questVO || _readyBtn) return;
    auto stars = part<vp::MovieClip>("stars");
    // The stars are held still here and play only when the quest has just been updated to
    // complete, further down.
    if (stars) stars->stop();
    if (auto icon = part<vp::MovieClip>("icon")) icon->gotoAndStop(QuestIcon::getIconFrameByType(questVO->type.value_or("")));
    startTimer();
    if (auto tf = part<vp::TextField>("task_lbl.task_txt")) {
        tf->setMultiline(true);
        tf->setWordWrap(true);  // at the field's drawn width
        tf->setText(taskText(*questVO));
    }
    if (auto tf = part<vp::TextField>("progress_lbl.progress_txt")) tf->setText(progressText(*questVO, _userLvl));
    if (auto title = part<vp::MovieClip>("title")) title->gotoAndStop(questVO->isComplete ? 2 : 1);
    if (auto btn = part<vp::DisplayObjectContainer>("readyBtn")) {
        _readyBtn = std::make_unique<TwinButton>(btn, false);
        _readyBtn->addEventListener("click", [this](vp::Event&) { closePopup(); });
    }
    if (questVO->isUpdated && questVO->isComplete) {
        playLibrarySound(SOUND);
        if (stars) stars->play();
    }
    playIn();
}

void QuestPopup::onShown() {
    if (_readyBtn) _readyBtn->setEnabled(true);
}

void QuestPopup::startTimer() {
    // Cancelling first keeps one repeating task even if the timer is started again.
    timerTimer_.cancelAll();
    (void)timerTimer_.repeat(TIMER_SECONDS, 0, [this](int) { timerTick(); });
}

void QuestPopup::timerTick() {
    auto tf = part<vp::TextField>("timer.timer_txt");
    // With no field or no quest a tick has nothing to write, so the timer stops itself.
    if (!tf || !questVO) {
        timerTimer_.cancelAll();
        return;
    }
    tf->setText(QuestIcon::getTimeLeft(*questVO));
}

void QuestPopup::destroy() { timerTimer_.cancelAll(); }

void QuestPopup::closePopup() {
    // The flag is set before dispatching, so a listener that leads back here cannot cause a second
    // "close". The timer is left to destroy.
    if (closed_) return;
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
