#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SlotArtFixture.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/ThemedBonusGame.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "support/Golden.h"
#include "support/Pointer.h"
#include "support/SoundTrace.h"
#include "utils/SoundFactory.h"

namespace velmar::test {

// One theme's bonus view on a stage of its own, built from the slot's generated
// movies, on the virtual clock; the picks it reports are collected.
template <class View>
struct BonusViewTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
    std::string slot;
    vp::MoviePtr assets, sounds, background;
    std::shared_ptr<View> view;
    std::vector<std::uint32_t> picks;

    explicit BonusViewTest(std::string slotName) : slot(std::move(slotName)) {}

    void SetUp() override {
        assets = loadSlotMovie(slot, "assets");
        sounds = loadSlotMovie(slot, "sounds");
        background = loadSlotMovie(slot, "background");
        ASSERT_TRUE(assets && sounds && background);
        // As the slot's loader leaves them: every named clip stopped on frame 1.
        assets->prepare(vp::MovieRole::Assets);
        sounds->prepare(vp::MovieRole::Sounds);
        stage->setStageSize(1024, 768);
        AssetGetter::clearBitmapCache();
        SoundFactory::registerContext(*stage);
        SoundFactory::registerLibrary(sounds->root());
        vp::SoundEngine::instance()->clearTrace();
        view = open();
    }
    void TearDown() override {
        if (view) view->destroy();
        SoundFactory::stopAllSounds();
    }

    std::shared_ptr<View> open() {
        auto v = std::make_shared<View>();
        stage->addChild(v);
        EXPECT_TRUE(v->initInstance(assets->root()));
        (void)v->addEventListener(SlotEvent::BONUS_CARD_SELECT, [this](vp::Event& e) {
            picks.push_back(static_cast<SlotEvent&>(e).eventData.json()->template get<std::uint32_t>());
        });
        return v;
    }
    // The view destroyed and removed, as the slot's collect or close does.
    void close() {
        view->destroy();
        stage->removeChild(view);
        view.reset();
    }

    std::shared_ptr<vp::MovieClip> skinChild(const std::string& name) { return view->skin()->template getChild<vp::MovieClip>(name); }
    std::shared_ptr<vp::MovieClip> panel(int n) { return skinChild("mcResult" + std::to_string(n)); }
    std::string panelText(int n) { return panel(n)->template getChild<vp::TextField>("tfResult")->text(); }
    bool noPrizeShown(int n) { return panel(n)->getChildByName("mcGameOver")->visible(); }
    int itemFrame(int i) { return view->items()[i]->_skin->currentFrame(); }

    // The middle of what the player taps to pick item `index`, on the stage.
    vp::Point middleOf(int index) {
        const vp::Rect r = view->pickTarget(index)->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    vp::Point pickPoint(int index) { return middleOf(index); }
    void pointAt(vp::Point p) { input.pointerMove(p.x, p.y); }
    void tapAt(vp::Point p) { vt::tapAt(input, p); }
    void tap(int index) { tapAt(middleOf(index)); }
    void hover(int index) { pointAt(middleOf(index)); }
    void answer(double result, std::vector<double> prizes, std::uint32_t itemIndex) { view->showResult(result, prizes, itemIndex); }
    // A round won with `prize` on item `index`, through to the next round's start.
    void winRound(double prize, std::uint32_t index = 0) {
        tap(index);
        std::vector<double> prizes{prize, 0, 10, 0, 20};
        std::swap(prizes[0], prizes[index]);
        answer(prize, prizes, index + 1);
        loop.advance(5);
    }
    // The view over the slot's own backdrop, as the player sees it.
    ::testing::AssertionResult looksLike(const std::string& golden) {
        auto backdrop = AssetGetter::getSkinFromObject(background->root(), "background_mc");
        if (backdrop) {
            backdrop->setPosition((1024 - backdrop->width()) / 2, (768 - backdrop->height()) / 2);
            stage->addChildAt(backdrop, 0);
        }
        auto result = vt::matchesGolden(vt::renderScene(*stage, 1024, 768), golden);
        if (backdrop) stage->removeChild(backdrop.get());
        return result;
    }
};

}  // namespace velmar::test
