#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <optional>

#include "framework/utils/NumberUtil.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "platform/display/InputRouter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "SlotMethods.h"
#include "support/FindView.h"
#include "support/Golden.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "utils/AssetGetter.h"
#include "view/ApplicationView.h"

namespace velmar::test {

namespace fs = std::filesystem;

constexpr std::uint32_t kLines = 9, kStake = 10;

// Three bonus symbols on the middle row, nothing else that pays.
inline devserver::Reels bonusReels() {
    return {{{4, 5, 6, 7, 8}, {3, 9, 3, 10, 3}, {11, 4, 5, 6, 7}}};
}

// The device build's document root against the stand-in server, a player far
// enough on for every slot, and one slot open (the Vampires slot unless a test
// names another before SetUp).
struct SlotFlowTest : vt::DeviceFlow {
    std::string slotName = "slotvampires";
    std::optional<std::string> openAs;  // the name the catalogue gives the slot, when not its own
    std::shared_ptr<SlotGame> module;
    std::size_t lobbyMark = 0;  // the requests from here on are the test's
    int collects = 0, spinResults = 0;
    vp::Json lastSpin;

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("slot-flow");
        auto o = servingArt();
        o.game.spinSeed = 42;
        startRoot(o);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pump([&] { return view->inited(); }, 10));
        lobbyMark = mark();
        bag += root->context()->moduleBus().addEventListener(SlotEvent::BONUS_GAME_COLLECT, [this](vp::Event&) { ++collects; });
        bag += root->context()->moduleBus().addEventListener(SlotEvent::SPIN_RESULT, [this](vp::Event& e) {
            ++spinResults;
            if (const vp::Json* answer = static_cast<SlotEvent&>(e).eventData.json()) lastSpin = *answer;
        });

        // A player far enough on for every slot (the last unlocks at level 14, one needs keys).
        const std::string uid = model->currentUser->uid.value_or("");
        server->game().locked([&](auto& g) {
            auto* player = g.players().find(uid, "native");
            ASSERT_TRUE(player);
            player->level = 20;
            player->keys = 10;
            player->credits = 1'000'000;
        });
        std::shared_ptr<SlotVO> chosen;
        for (auto& slot : model->slotGames)
            if (slot->slotName == std::optional<std::string>(slotName)) chosen = slot;
        ASSERT_TRUE(chosen) << slotName;
        if (openAs) chosen->slotName = *openAs;
        SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(chosen));
        root->context()->bus().dispatchEvent(selected);
        ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() == 1; }, 15));
        module = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
        ASSERT_TRUE(module && module->moduleContext());
    }

    SlotModel& slotModel() { return *module->moduleContext()->injector().get<SlotModel>(); }

    // A paid spin over `reels`, answered by the server, booked as the sequencer books it.
    void spin(const devserver::Reels& reels) {
        server->game().locked([&](auto& g) { g.slotRig().nextReels.push_back(reels); });
        SpinRequestVO request;
        request.linesCount = kLines;
        request.stake = kStake;
        const int before = spinResults;
        root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN, EventData::of(request)));
        ASSERT_TRUE(pump([&] { return spinResults > before; }, 10));
    }
    ControlPanel& panel() const { return *module->controlPanel(); }
    // The player's press on a button of the control panel.
    void press(ControlPanel::Button b) { vt::tap(*input, *panel().button(b)->base()); }
    // The player's data read again, so that the game knows the balance the set-up gave the player.
    void readBalance() {
        data->getUserInfo(model->currentUser->uid);
        ASSERT_TRUE(settle());
    }
    // The balance shown and what the slot still holds for the player (`pending`)
    // add up to the server's balance.
    void expectBalanceAsServer(double pending, const char* when) {
        EXPECT_EQ(model->currentUser->credits + pending, serverCredits()) << when;
        // The top panel counts up or down to a new balance.
        const std::string balance = NumberUtil::splitNumberWithComma(model->currentUser->credits);
        vt::pumpUntil(loop, data->http(), [&] { return creditsShown() == balance; }, 5);
        EXPECT_EQ(creditsShown(), balance) << when;
    }
    void expectBalanceAsServer(const char* when) {
        expectBalanceAsServer(slotModel().currentWin + slotModel().bonusTotalWin, when);
    }
    // A tap with the pointer at a point of `on`, through the stage's input routing.
    void tap(const vp::DisplayObject& on, vp::Point local) {
        vt::tapAt(*input, on.localToGlobal(local));
    }
    // How often `method` was sent once the lobby was in.
    long countOf(const std::string& method) const {
        return std::count_if(sent.begin() + static_cast<long>(lobbyMark), sent.end(), [&](const auto& s) { return s.first == method; });
    }
};

}  // namespace velmar::test
