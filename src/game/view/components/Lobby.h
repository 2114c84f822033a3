#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/movie/Movie.h"

namespace velmar {

class MiddleBarLobby;
class SlotSelector;
class QuestIcon;

// The lobby screen under the top panel: the background picture centred on the
// stage, the slot carousel, the middle bar below it and the quest badge at the
// top left. It re-dispatches the badge's "needUpdate" on itself.
class Lobby : public vp::Sprite {
public:
    static constexpr double kBarGap = 25;         // px between carousel and bar
    static constexpr double kDesignWidth = 1024;  // the bar's width at scale 1

    Lobby();
    ~Lobby() override;

    // Builds the background, the middle bar, the carousel and the hidden quest badge, once.
    void initInstance();
    void destroy() {}
    // Lays the lobby out below a top panel of `topPanelHeight` px (fraction
    // dropped) at the application view's scale.
    void resizeStage(double topPanelHeight, double scale);

    const std::shared_ptr<vp::SymbolClip>& background() const { return _bg; }
    const std::shared_ptr<MiddleBarLobby>& middleBar() const { return _middleBarLobby; }
    const std::shared_ptr<SlotSelector>& slotSelector() const { return _slotSelector; }
    const std::shared_ptr<QuestIcon>& questIcon() const { return _questIcon; }

private:
    std::shared_ptr<vp::SymbolClip> _bg;
    std::shared_ptr<MiddleBarLobby> _middleBarLobby;
    std::shared_ptr<SlotSelector> _slotSelector;
    std::shared_ptr<QuestIcon> _questIcon;
    vp::ScopedConnection needUpdate_;
};

}  // namespace velmar
