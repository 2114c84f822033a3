/*
 * Builds the popup for a reward, win announcement or message and returns it filled but not yet
 * shown. The caller adds its "close" listeners and hands the popup to the popup manager, so
 * nothing here books money or moves the chain on.
 */
#include "modules/common/controller/ResultPopups.h"

#include <cmath>

#include "model/vo/LevelDataVO.h"
#include "platform/io/Json.h"
#include "modules/common/model/vo/AwardedActionResultVO.h"
#include "view/slots/popups/BigWinPopup.h"
#include "view/slots/popups/NewLevelPopup.h"
#include "view/slots/popups/NewStarPopup.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar::result_popups {

vp::DisplayObjectPtr newStar(const AwardedActionResultVO& r) {
    auto popup = std::make_shared<NewStarPopup>();
    popup->initInstance(r.stars, r.starRewardKeys, r.starRewardCoins, r.starRewardLines);
    return popup;
}

vp::DisplayObjectPtr newLevel(const LevelDataVO& level) {
    auto popup = std::make_shared<NewLevelPopup>();
    popup->initInstance(level);
    return popup;
}

vp::DisplayObjectPtr winAnnouncement(double winning, const std::string& kind) {
    // The popup counts whole coins, so a win of 12.5 is rounded to 13 before it is clamped into 64
    // bits.
    return std::make_shared<BigWinPopup>(vp::json::clampToInt64(std::round(winning)), kind);
}

vp::DisplayObjectPtr message(const std::string& kind, const vp::Json& data) {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(kind, data);
    return popup;
}

}  // namespace velmar::result_popups
