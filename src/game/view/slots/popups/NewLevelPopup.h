#pragma once

#include <memory>

#include "model/vo/LevelDataVO.h"
#include "modules/common/view/TwinButton.h"
#include "view/slots/popups/elements/TimelinePopup.h"

namespace velmar {

class ImageBase;
class SlotVO;

// The level-up popup ("mcNewLevelPopup"): the new level and what it brings. It
// plays in to frame 45, where the ready button comes alive. When the level
// unlocks a slot, the first press plays the reveal of that slot's icon (to frame
// 77) and the second dispatches "close"; otherwise one press closes it.
class NewLevelPopup : public TimelinePopup {
public:
    static constexpr const char* SOUND = "level_up";
    static constexpr int REVEAL_FRAME = 45;

    NewLevelPopup();

    void initInstance(const LevelDataVO& levelData);
    void setUnlockedGameData(const SlotVO& slotGame);
    void destroy() {}

    const LevelDataVO& lvlData() const { return _lvlData; }
    TwinButton* readyBtn() const { return _readyBtn.get(); }
    bool newGameShown() const { return _newGameShown; }
    const std::shared_ptr<ImageBase>& icon() const { return icon_; }

protected:
    void onShown() override;

private:
    void closePopup();

    LevelDataVO _lvlData;  // a copy of the level data given
    std::unique_ptr<TwinButton> _readyBtn;
    std::shared_ptr<ImageBase> icon_;
    bool _newGameShown = false;
    bool closed_ = false;
};

}  // namespace velmar
