/*
 * Makes the item listen for the pointer on its own clip, if one was found, and arms it again at
 * each reset.
 */
#include "modules/common/view/pirates/PiratesBonusItem.h"

#include "platform/display/MovieClip.h"

namespace velmar {

bool PiratesBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) {
    const bool found = StillBonusItem::initInstance(slotAssetsGroup, itemId);
    if (_skin) listenToPointer(*_skin);
    return found;
}

void PiratesBonusItem::resetAssets() {
    StillBonusItem::resetAssets();
    _clickEnabled = true;
}

}  // namespace velmar
