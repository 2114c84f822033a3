#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SlotArt.h"
#include "framework/managers/PopupManager.h"
#include "modules/base_slot/mediators/FreeSpinBlockMediator.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"
#include "view/slots/popups/FreeSpinPopup.h"

namespace velmar {
namespace {

// The digits as "<tens>:<ones frame>", "-" for a hidden tens digit.
std::string digits(const FreeSpinsBlock& b) {
    return (b.tens()->visible() ? std::to_string(b.tens()->currentFrame()) : std::string("-")) + ":" +
           std::to_string(b.ones()->currentFrame());
}

// The block alone in a context holding the slot model, as the slot module maps it.
class BlockContext : public vp::Context {
public:
    using vp::Context::Context;
    void startup() override {
        injector().mapSingleton<SlotModel>();
        mediatorMap().mapView<FreeSpinsBlock, FreeSpinBlockMediator>();
        vp::Context::startup();
    }
};

class FreeSpinsBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(art.load());
        block = std::make_shared<FreeSpinsBlock>();
        PopupManager::registerContext(*stage);
        stage->addChild(root);
        context = vp::makeContext<BlockContext>(root);
        model = context->injector().get<SlotModel>();
        for (const char* type : {SlotEvent::SCATTER_ANIMATION, SlotEvent::SCATTER_ANIMATION_ENDED,
                                 SpinResultEvent::SHOW_FREESPINS_COMPLETE})
            seen.push_back(context->moduleBus().addEventListener(type, [this](vp::Event& e) {
                sent.push_back(e.type() + "@" + std::to_string(int(loop.scheduler().now() * 10 + 0.5)));
            }));
        root->addChild(block);
    }
    void TearDown() override {
        context->dispose();
        PopupManager::reset();
    }
    void award(std::uint32_t freeSpins, int symbols) {
        model->freeSpinLeft = freeSpins;
        auto result = std::make_shared<SpinResultVO>();
        result->freespinSymbolCount = symbols;
        context->moduleBus().dispatchEvent(SpinResultEvent(SpinResultEvent::SHOW_FREESPINS, result));
    }
    bool popupShown() { return std::dynamic_pointer_cast<FreeSpinPopup>(PopupManager::getLastPopup()) != nullptr; }

    vp::ManualLoop loop;
    test::SlotArt art;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> root = std::make_shared<vp::Sprite>();
    std::shared_ptr<BlockContext> context;
    std::shared_ptr<SlotModel> model;
    std::shared_ptr<FreeSpinsBlock> block;
    std::vector<vp::ScopedConnection> seen;
    std::vector<std::string> sent;  // type@tenths of a second
};

TEST_F(FreeSpinsBlockTest, TheCounterShowsTwoDigits) {
    struct Case {
        std::uint32_t count;
        const char* shown;
    };
    for (const Case& c : {Case{0, "-:10"}, Case{7, "-:7"}, Case{10, "1:10"}, Case{20, "2:10"}, Case{99, "9:9"}, Case{150, "9:9"}}) {
        block->updateFreeSpinCounter(c.count);
        EXPECT_EQ(digits(*block), c.shown) << c.count;
    }
}

TEST_F(FreeSpinsBlockTest, ARunIsIntroducedThenCountedDownToZeroAndHidden) {
    EXPECT_FALSE(block->visible());
    EXPECT_EQ(digits(*block), "1:10");
    award(10, 4);
    EXPECT_EQ(sent, std::vector<std::string>{"SlotEvent.SCATTER_ANIMATION@0"});
    loop.advance(0.95);
    EXPECT_FALSE(block->visible());
    loop.advance(0.1);
    EXPECT_TRUE(block->visible());
    EXPECT_EQ(digits(*block), "1:10");
    ASSERT_TRUE(block->winMultiplier());
    EXPECT_EQ(block->winMultiplier()->currentLabel(), "s4");
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 1);
    EXPECT_TRUE(popupShown());
    loop.advance(2.5);  // 3.55 s: the announcement closes itself at 3.5 s
    loop.advance(PopupManager::FADE_TIME);
    EXPECT_FALSE(popupShown());
    loop.advance(1);  // 4.85 s
    EXPECT_EQ(sent.back(), "SpinResultEvent.SHOW_FREESPINS_COMPLETE@45");
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 1) << "the badge stays until 5 s";
    loop.advance(0.7);  // 5.55 s
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 0);

    // Each free spin comes while the model still counts it.
    std::vector<std::string> shown;
    sent.clear();
    while (model->freeSpinLeft > 0) {
        context->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN));
        shown.push_back(digits(*block));
        --model->freeSpinLeft;  // the sequencer, when the result arrives
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"-:9", "-:8", "-:7", "-:6", "-:5", "-:4", "-:3", "-:2", "-:1", "-:10"}));
    EXPECT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent[0].substr(0, sent[0].find('@')), SlotEvent::SCATTER_ANIMATION_ENDED);
    context->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN));  // a paid spin after the run
    EXPECT_EQ(sent.size(), 10u);
    EXPECT_EQ(digits(*block), "-:10");

    context->moduleBus().dispatchEvent(SpinResultEvent(SpinResultEvent::SHOW_FREESPINS_RESULT));
    EXPECT_FALSE(block->visible());
    EXPECT_FALSE(block->insideFreeSpins());
}

TEST_F(FreeSpinsBlockTest, FreeSpinsWonAgainDuringARunLeaveTheBadgeAlone) {
    award(10, 3);
    loop.advance(6);
    ASSERT_TRUE(block->winMultiplier());
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 0);
    award(14, 5);
    loop.advance(1.05);
    EXPECT_EQ(digits(*block), "1:4");
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 0);
    EXPECT_EQ(block->winMultiplier()->currentLabel(), "s3");

    context->moduleBus().dispatchEvent(SpinResultEvent(SpinResultEvent::SHOW_FREESPINS_RESULT));
    loop.advance(5);
    award(12, 5);  // a later run shows the badge again
    loop.advance(1.05);
    EXPECT_DOUBLE_EQ(block->winMultiplier()->alpha(), 1);
    EXPECT_EQ(block->winMultiplier()->currentLabel(), "s5");
}

}  // namespace
}  // namespace velmar
