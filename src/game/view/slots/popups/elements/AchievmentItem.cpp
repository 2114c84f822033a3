/*
 * Builds one achievement row on a library clip: the constructor creates the clip, then
 * initInstance writes the texts, adds the badge and switches the row to its earned look. The badge
 * comes from AchievmentBadges, which picks a clip name from the achievement's type and params.
 */
#include "view/slots/popups/elements/AchievmentItem.h"

#include "framework/utils/NumberUtil.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/AchievmentBadges.h"

namespace velmar {

AchievmentItem::AchievmentItem() : skin_(vp::ClipLibrary::instance().make("mcAchievmentItem")) {
    if (skin_) addChild(skin_);
    else vp::Logger("AchievmentItem").error("the library has no mcAchievmentItem");
}

void AchievmentItem::initInstance(const AchievmentVO& item) {
    // Without the drawn clip there is nothing to fill, and the row stays empty.
    if (!skin_) return;
    auto reward = skin_->getChild<vp::TextField>("tfReward");
    if (auto tf = skin_->getChild<vp::TextField>("tfDescription")) {
        tf->setMultiline(true);
        tf->setWordWrap(true);  // two lines at the field's drawn width
        tf->setText(item.description.value_or(""));
    }
    if (reward) reward->setText(NumberUtil::splitNumberWithComma(static_cast<double>(item.reward)));
    const auto clip = AchievmentBadges::badgeFor(item.achievmentType.value_or(""), item.params);
    if (!clip) return;
    badge_ = vp::ClipLibrary::instance().makeObject(*clip);
    if (!badge_) return;
    badge_->setPosition(BADGE_X, BADGE_Y);
    skin_->addChild(badge_);
    // An unearned badge only loses its "itemActive" layer; the return keeps the reward amount and
    // coin as they are.
    if (!item.isAchieved) {
        if (auto c = badge_->asContainer())
            if (auto active = c->getChildByName("itemActive")) active->setVisible(false);
        return;
    }
    // Replaces the amount written above, so the coin beside it has to go too.
    if (reward) reward->setText(DONE);
    if (auto coin = skin_->getChildByName("mcCoinMoney")) coin->setVisible(false);
}

}  // namespace velmar
