/*
 * Shows small popups of four message kinds one after another on the same stage, compares each with
 * its golden picture and closes it before the next.
 */
#include <memory>
#include <string>

#include "PopupTestSupport.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar::test {
namespace {

using SmallPopupPicturesTest = PopupStageTest;

TEST_F(SmallPopupPicturesTest, GoldenPicturesOfTheMessageKinds) {
    struct Case {
        const char* golden;
        const char* kind;
        // Null for the connection message, which is shown without parameters.
        vp::Json data;
    };
    const Case cases[] = {
        {"small_popup_achievment", SmallPopup::ACHIEVMENT_CONTENT, {{"achievmentType", "moneyGet"}, {"params", 50000}, {"reward", 2500}}},
        {"small_popup_freespin_finished", SmallPopup::FREESPIN_CONTENT, {{"freespinCount", 10}, {"totalWin", 1234567}}},
        {"small_popup_no_connection", SmallPopup::CONNECTION_PROBLEMS, nullptr},
        {"small_popup_custom_message", SmallPopup::CUSTOM_MESSAGE_CONTENT, {{"message", "Double coins weekend!\nEvery win pays twice."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        auto p = std::make_shared<SmallPopup>();
        p->initInstance(c.kind, c.data);
        PopupManager::showPopup(p);
        // The picture is taken half a second in, at the same virtual moment for each kind.
        loop.advance(0.5);
        expectGolden(c.golden);
        PopupManager::closeAllPopups();
        // Time for the closing popup to leave; otherwise it could still be in the next picture.
        loop.advance(0.5);
    }
}

}  // namespace
}  // namespace velmar::test
