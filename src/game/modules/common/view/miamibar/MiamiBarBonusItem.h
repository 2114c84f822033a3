#pragma once

#include <memory>

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A MiamiBar item: a wrapper around one of the item clips drawn in the skin
// ("mcBonusItem1" to "mcBonusItem5"), which keeps its place in the skin. It wears
// one of five looks v: frame v idle, 10 + v hover, 20 + v picked. `_itemId` is
// the look worn, not the position.
class MiamiBarBonusItem : public ThemedBonusItem {
public:
    explicit MiamiBarBonusItem(std::shared_ptr<vp::MovieClip> skin);
    ~MiamiBarBonusItem() override;

    // Takes the clip as its own child, keeping where it is drawn.
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    // Wears look `id` (1 to 5), arms the item and shows the hover look when the
    // pointer lies on the clip's drawn shape, else the idle look.
    void resetAssets(std::uint32_t id);
    void resetAssets() override { resetAssets(_itemId); }
    // Items show no win or loss: the reveal is the panels'.
    void setResult(bool) override {}
    void setOverState(bool isOver) override;
    // The picked look; the item disarms itself.
    void pick();
    // Puts the clip back into the skin where it was drawn.
    void restoreClip();
    void destroy() override;

protected:
    std::string clipName(std::uint32_t) const override { return ""; }

private:
    bool pointerOnShape() const;

    vp::DisplayObjectContainer* home_ = nullptr;  // the skin, which outlives the wrapper
    int homeIndex_ = -1;
};

}  // namespace velmar
