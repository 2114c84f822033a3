// A clip missing from the application's library is logged and left out: the
// popups built on the library's clips are shown and close as usual without it.
#include "PopupTestSupport.h"
#include "model/vo/FriendVO.h"
#include "view/slots/popups/ChipsSalePopup.h"
#include "view/slots/popups/InfoMessagePopup.h"
#include "view/slots/popups/NewStarPopup.h"
#include "view/slots/popups/SendGiftPopup.h"

namespace velmar::test {
namespace {

struct MissingArtTest : PopupStageTest {
    void SetUp() override {
        PopupStageTest::SetUp();
        vp::ClipLibrary::instance().clear();  // not one clip
    }
};

TEST_F(MissingArtTest, APopupWithoutItsClipsShowsAndClosesAsUsual) {
    const std::pair<const char*, std::function<std::shared_ptr<vp::DisplayObject>()>> popups[] = {
        {"send gift", [] {
             auto p = std::make_shared<SendGiftPopup>();
             p->initItems({std::make_shared<FriendVO>(), std::make_shared<FriendVO>()});
             return p;
         }},
        {"chips sale", [] {
             auto p = std::make_shared<ChipsSalePopup>();
             p->initInstance();
             return p;
         }},
        {"info message", [] {
             auto p = std::make_shared<InfoMessagePopup>();
             p->initInstance("");
             return p;
         }},
        {"new star", [] {
             auto p = std::make_shared<NewStarPopup>();
             p->initInstance(2, 1, 500, 18);
             return p;
         }},
    };
    for (const auto& [name, make] : popups) {
        SCOPED_TRACE(name);
        auto popup = make();
        PopupManager::showPopup(popup, true, 0);
        loop.advance(3);
        EXPECT_TRUE(inLayer(popup));
        popup->dispatchEvent("close");
        loop.advance(1);
        EXPECT_EQ(PopupManager::popupCount(), 0u);
    }
}

}  // namespace
}  // namespace velmar::test
