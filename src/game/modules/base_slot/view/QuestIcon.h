#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/movie/Movie.h"

namespace vp {
class TextField;
}

namespace velmar {

class QuestVO;

// The badge of the player's current quest (drawn clip "mcQuestIcon"): the
// quest's icon, a "new" or "complete" mark and the time left, counted down every
// second from its first fill. Created hidden by its owners; while the countdown
// reads zero it asks them for fresh quest data with "needUpdate" on each tick.
// A click opens the quest popup.
class QuestIcon : public vp::SymbolClip {
public:
    static constexpr const char* EVENT_NEED_UPDATE = "needUpdate";
    static constexpr double kTickSeconds = 1;
    static constexpr double kCompleteIconAlpha = 0.5;
    static constexpr const char* kZeroText = "00m 00s";

    QuestIcon();
    ~QuestIcon() override;

    // Shows `quest`; the first fill also starts the countdown and takes clicks.
    void initView(std::shared_ptr<QuestVO> quest);
    // The icon's opacity and the marks, from the quest shown.
    void updateState();
    void destroy();
    // While an overlay of its owner covers it, a new quest only fills the badge;
    // uncovered, it shows when it holds a quest. `hide` takes it off at once.
    void setCovered(bool covered, bool hide);
    // Shown when it holds a quest and nothing covers it.
    void showIfFree();

    // The icon frame of a quest type (1 to 7; 1 for a type it does not know).
    static int getIconFrameByType(const std::string& type);
    // "01h 30m" with hours left, else "05m 09s"; never below zero.
    static std::string getTimeLeft(const QuestVO& quest);
    // The decimal text, "0" in front below 10.
    static std::string twoDigitNumber(std::int64_t num);

    const std::shared_ptr<QuestVO>& questVO() const { return questVO_; }
    bool hasQuest() const { return questVO_ != nullptr; }
    bool initiated() const { return initiated_; }
    const std::shared_ptr<vp::MovieClip>& icon() const { return icon_; }
    const std::shared_ptr<vp::DisplayObject>& newMark() const { return newMark_; }
    const std::shared_ptr<vp::DisplayObject>& completeMark() const { return completeMark_; }
    const std::shared_ptr<vp::TextField>& timerText() const { return timerTxt_; }

private:
    void tick();

    std::shared_ptr<QuestVO> questVO_;
    std::shared_ptr<vp::MovieClip> icon_;
    std::shared_ptr<vp::DisplayObject> newMark_, completeMark_;
    std::shared_ptr<vp::TextField> timerTxt_;
    bool initiated_ = false;
    bool covered_ = false;
    vp::TaskScope timerTimer_;
    vp::ScopedConnection click_;
};

}  // namespace velmar
