#include "modules/common/controller/ResultPopups.h"

#include "framework/utils/NumberUtil.h"
#include "model/vo/LevelDataVO.h"
#include "modules/common/model/vo/AwardedActionResultVO.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar::result_popups {

namespace {

// A small popup that also closes by itself after a while; "close" goes out once.
class SelfClosingPopup : public vp::Sprite {
public:
    void start(const std::string& kind, const vp::Json& data, double seconds) {
        inner_ = std::make_shared<SmallPopup>();
        inner_->initInstance(kind, data);
        addChild(inner_);
        closeOnInner_ = inner_->addEventListener("close", [this](vp::Event&) { close(); });
        tasks_.callLater(seconds, [this] { close(); });
    }

private:
    void close() {
        if (closed_) return;
        closed_ = true;
        tasks_.cancelAll();
        dispatchEvent("close");
    }
    std::shared_ptr<SmallPopup> inner_;
    vp::ScopedConnection closeOnInner_;
    vp::TaskScope tasks_;
    bool closed_ = false;
};

std::string coins(double v) { return NumberUtil::splitNumberWithComma(v); }

}  // namespace

vp::DisplayObjectPtr newStar(const AwardedActionResultVO& r) {
    std::string text = "NEW STAR! You reached star " + std::to_string(r.stars) + ": " + coins(r.starRewardCoins) +
                       " coins, " + std::to_string(r.starRewardKeys) + (r.starRewardKeys == 1 ? " key" : " keys");
    if (r.starRewardLines > 0) text += ", " + std::to_string(r.starRewardLines) + " lines";
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, vp::Json{{"message", text + "!"}});
    return popup;
}

vp::DisplayObjectPtr newLevel(const LevelDataVO& level) {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::NEW_LEVEL_CONTENT, vp::Json{{"reward", level.reward}, {"level", level.levelNumber}});
    return popup;
}

vp::DisplayObjectPtr winAnnouncement(double winning, const std::string& kind) {
    const char* title = kind == FIVE_OF_A_KIND ? "FIVE OF A KIND!" : kind == MEGA_WIN ? "MEGA WIN!" : "BIG WIN!";
    auto popup = std::make_shared<SelfClosingPopup>();
    popup->start(SmallPopup::CUSTOM_MESSAGE_CONTENT, vp::Json{{"message", std::string(title) + "\n" + coins(winning)}},
                 kAnnouncementSeconds);
    return popup;
}

vp::DisplayObjectPtr message(const std::string& kind, const vp::Json& data) {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(kind, data);
    return popup;
}

}  // namespace velmar::result_popups
