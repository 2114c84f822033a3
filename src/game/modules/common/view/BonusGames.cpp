/*
 * Ties each slot name to the bonus game view and mediator that belong to it. One table serves two
 * uses: a caller can look up a slot's entry and create its view, and mapMediators walks the same
 * table to register the pairs. A slot added to the table therefore gets its mediator mapping
 * without further code here. The mappings should be in place before a view is shown, so that the
 * map knows which mediator goes with it.
 */
#include "modules/common/view/BonusGames.h"

#include "modules/common/view/DoubleGame.h"
#include "modules/common/view/DoubleGameMediator.h"
#include "modules/common/view/aztec/AztecBonusGame.h"
#include "modules/common/view/aztec/AztecBonusGameMediator.h"
#include "modules/common/view/callofwin/CallOfWinBonusGame.h"
#include "modules/common/view/callofwin/CallOfWinBonusGameMediator.h"
#include "modules/common/view/dolphin/DolphinBonusGame.h"
#include "modules/common/view/dolphin/DolphinBonusGameMediator.h"
#include "modules/common/view/egypt/EgyptBonusGame.h"
#include "modules/common/view/egypt/EgyptBonusGameMediator.h"
#include "modules/common/view/farm/FarmBonusGame.h"
#include "modules/common/view/farm/FarmBonusGameMediator.h"
#include "modules/common/view/fruit/FruitBonusGame.h"
#include "modules/common/view/fruit/FruitBonusGameMediator.h"
#include "modules/common/view/gangsta/GangstaBonusGame.h"
#include "modules/common/view/gangsta/GangstaBonusGameMediator.h"
#include "modules/common/view/gladiator/GladiatorBonusGame.h"
#include "modules/common/view/gladiator/GladiatorBonusGameMediator.h"
#include "modules/common/view/jungle/JungleBonusGame.h"
#include "modules/common/view/jungle/JungleBonusGameMediator.h"
#include "modules/common/view/miamibar/MiamiBarBonusGame.h"
#include "modules/common/view/miamibar/MiamiBarBonusGameMediator.h"
#include "modules/common/view/newyear/NewYearBonusGame.h"
#include "modules/common/view/newyear/NewYearBonusGameMediator.h"
#include "modules/common/view/orcs/OrcsBonusGame.h"
#include "modules/common/view/orcs/OrcsBonusGameMediator.h"
#include "modules/common/view/pirates/PiratesBonusGame.h"
#include "modules/common/view/pirates/PiratesBonusGameMediator.h"
#include "modules/common/view/vampires/VampiresBonusGame.h"
#include "modules/common/view/vampires/VampiresBonusGameMediator.h"
#include "modules/common/view/wildwest/WildWestBonusGame.h"
#include "modules/common/view/wildwest/WildWestBonusGameMediator.h"
#include "platform/mvc/MediatorMap.h"

namespace velmar {

namespace {

// Builds one table row from two types. Both are fixed at compile time, so the lambdas capture
// nothing and a view cannot be paired with one mediator in one place and another elsewhere in the
// row.
template <class View, class Mediator>
BonusGameKind kind(const char* slotName) {
    // The first lambda makes a new view on each call, so views are not shared between openings of
    // a bonus game. Nothing is created while the table is being built.
    return {slotName, [] { return std::make_shared<View>(); }, [](vp::MediatorMap& map) { map.mapView<View, Mediator>(); }};
}

}  // namespace

const std::vector<BonusGameKind>& BonusGames::kinds() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The names are lookup keys and do not always follow the class name: AztecBonusGame is filed
    // under "slotaztecs".
    static const std::vector<BonusGameKind> table = {
        kind<VampiresBonusGame, VampiresBonusGameMediator>("slotvampires"),
        kind<PiratesBonusGame, PiratesBonusGameMediator>("slotpirates"),
        kind<WildWestBonusGame, WildWestBonusGameMediator>("slotwildwest"),
        kind<DolphinBonusGame, DolphinBonusGameMediator>("slotdolphin"),
        kind<AztecBonusGame, AztecBonusGameMediator>("slotaztecs"),
        kind<GangstaBonusGame, GangstaBonusGameMediator>("slotgangsta"),
        kind<FruitBonusGame, FruitBonusGameMediator>("slotfruit"),
        kind<EgyptBonusGame, EgyptBonusGameMediator>("slotegypt"),
        kind<MiamiBarBonusGame, MiamiBarBonusGameMediator>("slotmiamibar"),
        kind<FarmBonusGame, FarmBonusGameMediator>("slotfarm"),
        kind<CallOfWinBonusGame, CallOfWinBonusGameMediator>("slotcallofwin"),
        kind<GladiatorBonusGame, GladiatorBonusGameMediator>("slotgladiator"),
        kind<NewYearBonusGame, NewYearBonusGameMediator>("slotnewyear"),
        kind<OrcsBonusGame, OrcsBonusGameMediator>("slotorcs"),
        kind<JungleBonusGame, JungleBonusGameMediator>("slotjungle"),
    };
    return table;
}

void BonusGames::mapMediators(vp::MediatorMap& map) {
    // Maps all 15 bonus games, whichever slot is open.
    for (const auto& k : kinds()) k.mapMediator(map);
    // The double-up game has no row in the table because it is not tied to a slot name, so it is
    // mapped by hand as the sixteenth pair.
    map.mapView<DoubleGame, DoubleGameMediator>();
}

}  // namespace velmar
