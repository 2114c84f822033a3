#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The Gangsta bonus game: five items in a flat arch and no round markers. Its
// skin's siren `mcSirenaItem` is hidden when a game starts and fades in with the
// sound of a losing pick, staying until the game goes.
class GangstaBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kSirenName = "mcSirenaItem";
    static constexpr double kSirenFadeSeconds = 0.5;

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    void prepareSkin() override;
    void playLooseSound() override;

private:
    std::shared_ptr<vp::DisplayObject> siren() const;
};

}  // namespace velmar
