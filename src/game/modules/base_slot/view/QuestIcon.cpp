/*
 * Fills a badge clip from a quest and keeps its countdown text current. The constructor looks up
 * the named parts, and initView stores the quest, picks the icon frame and refreshes the marks;
 * its first call also starts the tick and the click handler, which read questVO_ afresh each time
 * and so follow later quests. Visibility is separate: filling the badge does not show it,
 * showIfFree or setCovered does.
 */
#include "modules/base_slot/view/QuestIcon.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/vo/QuestVO.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/TimeSource.h"
#include "view/components/LobbyPopups.h"

namespace velmar {

QuestIcon::QuestIcon() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcQuestIcon")) {
    icon_ = std::dynamic_pointer_cast<vp::MovieClip>(named("icon"));
    newMark_ = named("new_mark");
    completeMark_ = named("complete_mark");
    if (auto timer = std::dynamic_pointer_cast<vp::SymbolClip>(named("timer")))
        timerTxt_ = std::dynamic_pointer_cast<vp::TextField>(timer->named("timer_txt"));
    // A missing part is only logged, which is why later uses of these pointers test for null.
    if (!icon_ || !newMark_ || !completeMark_ || !timerTxt_)
        vp::Logger("QuestIcon").warn("the quest badge lacks its icon, marks or timer text");
    // No quest, no click.
    setMouseEnabled(false);
    setMouseChildren(false);
}

QuestIcon::~QuestIcon() = default;

void QuestIcon::initView(std::shared_ptr<QuestVO> quest) {
    if (!quest) return;
    questVO_ = std::move(quest);
    if (icon_) icon_->gotoAndStop(getIconFrameByType(questVO_->type.value_or("")));
    updateState();
    if (initiated_) return;
    // The timer keeps running for later quests: the next tick shows the new one's time.
    timerTimer_.repeat(kTickSeconds, 0, [this](int) { tick(); });
    setMouseEnabled(true);
    setUseHandCursor(true);
    click_ = addEventListener(vp::PointerEvent::CLICK, [this](vp::Event&) {
        if (questVO_) LobbyPopups::showQuest(questVO_);
    });
    initiated_ = true;
}

void QuestIcon::updateState() {
    if (!questVO_) return;
    // A quest with isUpdated false shows neither mark, but a complete one keeps its dimmed icon.
    const bool complete = questVO_->isComplete, seen = !questVO_->isUpdated;
    if (icon_) icon_->setAlpha(complete ? kCompleteIconAlpha : 1);
    if (newMark_) newMark_->setVisible(!complete && !seen);
    if (completeMark_) completeMark_->setVisible(complete && !seen);
}

void QuestIcon::setCovered(bool covered, bool hide) {
    covered_ = covered;
    // Covering without `hide` leaves the badge as it was; covered_ then makes showIfFree do
    // nothing until it is uncovered.
    if (covered && hide) setVisible(false);
    if (!covered) showIfFree();
}

void QuestIcon::showIfFree() {
    if (!covered_) setVisible(hasQuest());
}

void QuestIcon::tick() {
    if (!questVO_) return;
    const std::string left = getTimeLeft(*questVO_);
    if (timerTxt_) timerTxt_->setText(left);
    // The comparison is on text, so kZeroText must match what getTimeLeft returns for zero
    // seconds.
    if (left == kZeroText) dispatchEvent(vp::Event(EVENT_NEED_UPDATE));
}

// Both callbacks capture `this`, so neither may outlive the badge.
void QuestIcon::destroy() {
    timerTimer_.cancelAll();
    click_.disconnect();
}

int QuestIcon::getIconFrameByType(const std::string& type) {
    static const std::map<std::string, int> frames = {
        {QuestVO::QUEST_TYPE_MONEY, 1}, {QuestVO::QUEST_TYPE_FIVE_IN_A_ROW, 2}, {QuestVO::QUEST_TYPE_DOUBLE, 3},
        {QuestVO::QUEST_TYPE_SPINS, 4}, {QuestVO::QUEST_TYPE_BONUS, 5},         {QuestVO::QUEST_TYPE_STARS, 6},
        {QuestVO::QUEST_TYPE_LEVELS, 7}};
    auto it = frames.find(type);
    return it == frames.end() ? 1 : it->second;
}

std::string QuestIcon::getTimeLeft(const QuestVO& quest) {
    // timeStart is in milliseconds and quest.time in seconds. Elapsed time is rounded to the
    // nearest second, so 1500 ms counts as 2.
    const auto elapsed = static_cast<std::int64_t>(std::llround((static_cast<double>(nowMillis()) - quest.timeStart) / 1000.0));
    const std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(quest.time) - elapsed);
    // Hours are not wrapped at 24. With 309 seconds left the text is "05m 09s"; with 5400 it is
    // "01h 30m", the seconds being dropped.
    const std::int64_t s = left % 60, m = (left / 60) % 60, h = left / 3600;
    if (h > 0) return twoDigitNumber(h) + "h " + twoDigitNumber(m) + "m";
    return twoDigitNumber(m) + "m " + twoDigitNumber(s) + "s";
}

std::string QuestIcon::twoDigitNumber(std::int64_t num) { return (num >= 0 && num < 10 ? "0" : "") + std::to_string(num); }

}  // namespace velmar
