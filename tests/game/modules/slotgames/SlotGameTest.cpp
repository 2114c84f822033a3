/*
 * Checks the lookup from a slot's game type to its bonus view by creating a view for each listed
 * name and testing its dynamic type. Names outside the table must find nothing, and the table must
 * be as long as the registry.
 */
#include <gtest/gtest.h>

#include "modules/common/view/BonusGames.h"
#include "modules/common/view/aztec/AztecBonusGame.h"
#include "modules/common/view/callofwin/CallOfWinBonusGame.h"
#include "modules/common/view/dolphin/DolphinBonusGame.h"
#include "modules/common/view/egypt/EgyptBonusGame.h"
#include "modules/common/view/farm/FarmBonusGame.h"
#include "modules/common/view/fruit/FruitBonusGame.h"
#include "modules/common/view/gangsta/GangstaBonusGame.h"
#include "modules/common/view/gladiator/GladiatorBonusGame.h"
#include "modules/common/view/jungle/JungleBonusGame.h"
#include "modules/common/view/miamibar/MiamiBarBonusGame.h"
#include "modules/common/view/newyear/NewYearBonusGame.h"
#include "modules/common/view/orcs/OrcsBonusGame.h"
#include "modules/common/view/pirates/PiratesBonusGame.h"
#include "modules/common/view/vampires/VampiresBonusGame.h"
#include "modules/common/view/wildwest/WildWestBonusGame.h"
#include "modules/slotgames/SlotGame.h"

namespace velmar {
namespace {

// Each instantiation becomes a plain function pointer for the table below. A null view gives
// false, so a failed creation fails the row too.
template <class View>
bool is(const vp::DisplayObject* view) {
    return dynamic_cast<const View*>(view) != nullptr;
}

TEST(SlotGameTest, EverySlotNameMakesItsOwnThemesBonusViewAndNoOtherNameMakesOne) {
    const std::pair<const char*, bool (*)(const vp::DisplayObject*)> rows[] = {
        {"slotaztecs", is<AztecBonusGame>},       {"slotcallofwin", is<CallOfWinBonusGame>}, {"slotdolphin", is<DolphinBonusGame>},
        {"slotegypt", is<EgyptBonusGame>},        {"slotfarm", is<FarmBonusGame>},           {"slotfruit", is<FruitBonusGame>},
        {"slotgangsta", is<GangstaBonusGame>},    {"slotgladiator", is<GladiatorBonusGame>}, {"slotjungle", is<JungleBonusGame>},
        {"slotmiamibar", is<MiamiBarBonusGame>},  {"slotnewyear", is<NewYearBonusGame>},     {"slotorcs", is<OrcsBonusGame>},
        {"slotpirates", is<PiratesBonusGame>},    {"slotvampires", is<VampiresBonusGame>},   {"slotwildwest", is<WildWestBonusGame>},
    };
    for (const auto& [name, isTheme] : rows) {
        const BonusGameKind* kind = SlotGame::getBonusGameClassByGameType(name);
        // Stops the test on a missing kind, since the next step dereferences it.
        ASSERT_TRUE(kind) << name;
        auto view = kind->create();
        EXPECT_TRUE(isTheme(view.get())) << name;
    }
    // A kind registered without a row here makes the sizes differ, so a new theme has to be added
    // to the table as well.
    EXPECT_EQ(BonusGames::kinds().size(), std::size(rows));
    // The match is exact: upper case, a trailing space or the bare prefix must not be accepted.
    for (const char* other : {"", "slot", "SLOTVAMPIRES", "slotvampires ", "slotunknown"})
        EXPECT_FALSE(SlotGame::getBonusGameClassByGameType(other)) << '"' << other << '"';
    EXPECT_EQ(SlotGame::DESIGN_SIZE, (vp::Point{1024, 768}));
}

}  // namespace
}  // namespace velmar
