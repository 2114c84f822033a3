#include "game/modules/common/view/SlotFlowFixture.h"
#include "framework/managers/PopupManager.h"
#include "model/vo/QuestVO.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "support/Pointer.h"
#include "view/slots/popups/QuestPopup.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar::test {
namespace {

// No symbol on two neighbouring reels: nothing pays.
const devserver::Reels kLose = {{{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}};

using QuestFlowTest = SlotFlowTest;

// The device build against the stand-in server: the spin that reaches the quest's
// aim marks it complete on the slot's badge; its popup's ready button leaves the
// slot and the completion notice follows with the reward the server credited.
TEST_F(QuestFlowTest, AQuestCompletedInsideASlotLeavesTheSlotAndShowsItsReward) {
    const std::string uid = model->currentUser->uid.value_or("");
    server->game().locked([&](auto& g) {
        auto& q = g.players().find(uid, "native")->quest;
        q.type = "spins", q.aim = 3, q.progress = 2, q.reward = 1500;
    });
    (void)data->getQuestInfo();
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return model->questVO && model->questVO->aim == 3; }, 10));
    auto badge = vt::findView<QuestIcon>(module);
    ASSERT_TRUE(badge && badge->visible());
    EXPECT_FALSE(badge->completeMark()->visible());

    spin(kLose);
    EXPECT_EQ(model->questVO->progress, 3) << "from the spin answer's quest progress";
    ASSERT_TRUE(model->questVO->isComplete && model->questVO->isUpdated);
    EXPECT_TRUE(badge->completeMark()->visible());
    loop.advance(4);  // the reels stop and the input comes back
    ASSERT_EQ(PopupManager::popupCount(), 0u);

    vt::tap(*input, *badge);
    auto popup = std::dynamic_pointer_cast<QuestPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->part<vp::MovieClip>("title")->currentFrame(), 2);
    loop.advance(1.6);
    saveStage("quest_flow_complete");
    vt::tap(*input, *popup->readyBtn()->base());
    EXPECT_FALSE(model->questVO->isUpdated);
    EXPECT_FALSE(badge->completeMark()->visible()) << "seen";

    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] {
        auto notice = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
        return notice && view->modulesContainer()->numChildren() == 0 && !data->requestInProgress() && data->queuedCount() == 0;
    }, 10));
    auto notice = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    EXPECT_EQ(notice->popupType, SmallPopup::QUEST_COMPLETION_CONTENT);
    EXPECT_EQ(notice->skin()->getChild<vp::TextField>("mcQuestCompleteContent.tfCoinsCount")->text(), "1,500");
    const std::uint32_t serverCredits =
        server->game().locked([&](auto& g) { return g.players().find(uid, "native")->credits; });
    EXPECT_EQ(model->currentUser->credits, serverCredits) << "the reward comes with the player's data";
    EXPECT_GE(countOf("userInfo"), 1);
}

}  // namespace
}  // namespace velmar::test
