/*
 * Plays with clips already drawn in the skin: makeItem hands each to a wrapper, insertItem puts
 * the wrapper on top, and destroy gives the clips back. A pick disarms all the items, and
 * resetAssets arms them again with shuffled looks and hidden panels. showResult moves the skin's
 * meter after the base has handled the result.
 */
#include "modules/common/view/miamibar/MiamiBarBonusGame.h"

#include <array>
#include <cmath>
#include <utility>

#include "framework/utils/RandomSource.h"
#include "modules/common/view/miamibar/MiamiBarBonusItem.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"

namespace velmar {

bool MiamiBarBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    const bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    // Must follow the base call: it deals the first looks to the items in _bonusItemArray, which
    // is filled by then.
    resetAssets();
    if (auto m = meter()) m->gotoAndStop(1);
    return complete;
}

std::shared_ptr<vp::MovieClip> MiamiBarBonusGame::meter() const { return _skin ? _skin->getChild<vp::MovieClip>(kMeterName) : nullptr; }

std::shared_ptr<ThemedBonusItem> MiamiBarBonusGame::makeItem(std::uint32_t index) {
    return std::make_shared<MiamiBarBonusItem>(_skin->getChild<vp::MovieClip>("mcBonusItem" + std::to_string(index + 1)));
}

// Above every child of the skin, header and panels included.
void MiamiBarBonusGame::insertItem(const std::shared_ptr<ThemedBonusItem>& item) { _skin->addChild(item); }

std::shared_ptr<MiamiBarBonusItem> MiamiBarBonusGame::item(std::uint32_t index) const {
    return index < _bonusItemArray.size() ? std::static_pointer_cast<MiamiBarBonusItem>(_bonusItemArray[index]) : nullptr;
}

void MiamiBarBonusGame::resetAssets() {
    // Every place may swap with any place; j = round(4 r) makes the ends half as likely.
    std::array<std::uint32_t, kItems> looks{1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // For example r = 0.1 gives floor(0.9) = 0, r = 0.5 gives floor(2.5) = 2 and r = 0.9 gives
        // floor(4.1) = 4; min caps j at the last place.
        const auto j = static_cast<std::size_t>(std::min(4.0, std::floor(random01() * 4 + 0.5)));
        std::swap(looks[i], looks[j]);
    }
    for (std::uint32_t k = 0; k < _bonusItemArray.size(); ++k) item(k)->resetAssets(looks[k]);
    for (auto& panel : _bonusResultArray) {
        if (!panel) continue;
        vp::killTweensOf(*panel);
        panel->setAlpha(0);
    }
}

void MiamiBarBonusGame::itemClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // The pick comes before the loop because pick() does nothing on a disarmed item, and the
    // picked look would never show.
    item(index)->pick();
    for (std::uint32_t k = 0; k < _bonusItemArray.size(); ++k) item(k)->setClickEnabled(false);
    ThemedBonusGame::itemClickHandler(index);
}

void MiamiBarBonusGame::showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) {
    // Read before the base call, so the meter shows the round just played whatever that call does
    // to _bonusStep.
    const std::uint32_t round = _bonusStep;
    ThemedBonusGame::showResult(result, stepArray, itemIndex);
    // A win in round 1 shows frame 2 and one in round 3 frame 4; a result of 0 goes back to frame
    // 1.
    if (auto m = meter()) m->gotoAndStop(result > 0 ? static_cast<int>(std::min<std::uint32_t>(round, kRounds)) + 1 : 1);
}

// Each clip's index was read with the earlier clips already gone, so only the reverse order makes
// the indices fit. A later restoreClip on the same item finds the clip back in the skin and does
// nothing.
void MiamiBarBonusGame::destroy() {
    // The clips go back into the skin in the reverse order they left it.
    for (auto it = _bonusItemArray.rbegin(); it != _bonusItemArray.rend(); ++it) std::static_pointer_cast<MiamiBarBonusItem>(*it)->restoreClip();
    ThemedBonusGame::destroy();
}

}  // namespace velmar
