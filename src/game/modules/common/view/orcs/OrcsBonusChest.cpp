/*
 * Shows a clip handed in by the view instead of finding one itself; with a null clip the chest
 * keeps its index and shows nothing.
 */
#include "modules/common/view/orcs/OrcsBonusChest.h"

#include "platform/display/MovieClip.h"

namespace velmar {

void OrcsBonusChest::initInstance(std::shared_ptr<vp::MovieClip> skin, std::uint32_t itemId) {
    _itemId = itemId;
    _skin = std::move(skin);
    if (!_skin) return;
    addChild(_skin);
    _skin->gotoAndStop(1);
}

void OrcsBonusChest::setChestState(bool isWin) {
    if (_skin) _skin->gotoAndStop(isWin ? 3 : 4);
}

}  // namespace velmar
