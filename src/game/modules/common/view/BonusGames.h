#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vp {
class DisplayObject;
class MediatorMap;
}  // namespace vp

namespace velmar {

// The bonus game of each slot theme: the slot name that selects it, how its view
// is made (with no arguments) and how the slot module pairs the view's class
// with its mediator. One row per theme.
struct BonusGameKind {
    std::string slotName;
    std::function<std::shared_ptr<vp::DisplayObject>()> create;
    std::function<void(vp::MediatorMap&)> mapMediator;
};

struct BonusGames {
    // Built at the first use. The slot root looks a slot name up in it
    // (SlotGame::getBonusGameClassByGameType); its context maps every row's mediator.
    static const std::vector<BonusGameKind>& kinds();
    // Pairs every bonus view and the double-up view with their mediators.
    static void mapMediators(vp::MediatorMap& map);
};

}  // namespace velmar
