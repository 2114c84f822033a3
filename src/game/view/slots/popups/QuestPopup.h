#pragma once

#include <memory>
#include <string>

#include "model/vo/QuestVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "view/slots/popups/elements/TimelinePopup.h"

namespace velmar {

// The quest popup ("mcQuestPopup"): the task, the time left counted down every
// second, the progress and whether the quest is complete. It plays in to frame
// 45, where the ready button comes alive; the button dispatches "close" once.
class QuestPopup : public TimelinePopup {
public:
    static constexpr const char* TXT_AIM = "{aim}";
    static constexpr const char* TXT_REWARD = "{reward}";
    static constexpr const char* SOUND = "level_up";
    static constexpr unsigned UNLOCK_LEVEL = 5;
    static constexpr double TIMER_SECONDS = 1;

    QuestPopup();

    // Set by the opener before the popup is shown.
    std::shared_ptr<QuestVO> questVO;
    void setUserLvl(int level) { _userLvl = level; }

    void initInstance();
    void destroy();

    // The task text of a quest type, with its placeholders.
    static std::string getTaskMerkupByType(const std::string& type);
    // The template of the quest's type with its aim and reward put in.
    static std::string taskText(const QuestVO& quest);
    // The progress line for a player of `level`.
    static std::string progressText(const QuestVO& quest, int level);

    TwinButton* readyBtn() const { return _readyBtn.get(); }
    bool timerRunning() const { return timerTimer_.pendingCount() > 0; }

protected:
    void onShown() override;

private:
    void startTimer();
    void timerTick();
    void closePopup();

    int _userLvl = 0;
    std::unique_ptr<TwinButton> _readyBtn;
    vp::TaskScope timerTimer_;
    bool closed_ = false;
};

}  // namespace velmar
