#pragma once

#include <string>

#include "platform/core/Scheduler.h"
#include "view/slots/popups/elements/TimelinePopup.h"

namespace velmar {

// The win splash ("mcFlashPopup"): a title frame per type and the score. It plays
// in to frame 47, holds for 2 s, plays itself and its stars backwards to frame 1
// and then dispatches "close", once.
class FlashPopup : public TimelinePopup {
public:
    static constexpr const char* TYPE_BIG_WIN = "big_win";
    static constexpr const char* TYPE_MEGA_WIN = "mega_win";
    static constexpr const char* TYPE_5_OF_A_KIND = "5_of_a_kind";
    static constexpr double HOLD_SECONDS = 2;

    FlashPopup();

    // An empty type is a big win.
    void initView(long long score, const std::string& type = "");
    void show();
    void hide();

    const std::string& type() const { return _type; }
    bool closed() const { return closed_; }

protected:
    void onShown() override;

private:
    void closePopup();

    std::string _type = TYPE_BIG_WIN;
    vp::TaskScope hold_;
    bool hiding_ = false;
    bool closed_ = false;
};

}  // namespace velmar
