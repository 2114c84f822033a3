#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/interfaces/ISlotFruitModule.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace vp {
class MediatorMap;
class MovieClip;
}  // namespace vp

namespace velmar {

class SlotGameContext;
class WinLines;
class RollsContainer;
class ControlPanel;
class LinesIndicator;
class FreeSpinsBlock;
class SlotProgressBar;
class QuestIcon;
struct BonusGameKind;

// The root view of the module of one open slot machine. Handing it the main
// injector makes its context, which starts once the root is on the stage; its
// mediator then builds the slot screen: a backdrop centred on the stage and, in
// one container scaled to fit, the 1024 x 768 design space with the reels, the
// pay lines, the panels and the overlays (double-up, bonus game, pay table).
class SlotGame : public vp::Sprite, public ISlotFruitModule {
public:
    // The design space of the slot screen: x the width, y the height.
    static constexpr vp::Point DESIGN_SIZE{1024, 768};
    static constexpr int OVERLAY_DEPTH = 1;  // just above the reel backdrop

    // The bonus game of a slot name (its view and mediator), or nullptr for a
    // slot without one.
    static const BonusGameKind* getBonusGameClassByGameType(const std::string& type);

    explicit SlotGame(std::string type);
    ~SlotGame() override;

    void setParentInjector(std::shared_ptr<vp::Injector> injector) override;
    // Disposes the module context and drops it.
    void dispose() override;
    void destroy();

    void initInstance(const std::shared_ptr<vp::DisplayObject>& bgAssetsGroup,
                      const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup);
    // New win lines (and line indicator) in place of the old ones, at their depth and visibility.
    void redrawLines();
    void resize(double width, double height);
    void startSpin();
    void updateRating(double rating);
    void updateExp(double rating, std::uint32_t stars);
    void startDoubleGame();
    void endDoubleGame();
    // Also shows the bonus multiplier. A slot without a bonus game shows the
    // multiplier only: its mediator then ends the bonus step at once.
    void startBonusGame(std::int32_t bonusSymbolCount);
    bool hasBonusGame() const;
    void endBonusGame();
    void showPaytable(std::uint32_t maxLinesCount);
    void hidePaytable();

    const std::string& type() const { return _type; }
    bool disposed() const { return disposed_; }
    bool hasParentInjector() const { return parentInjector_ != nullptr; }
    const std::shared_ptr<SlotGameContext>& moduleContext() const { return _moduleContext; }
    const std::shared_ptr<vp::Sprite>& slotContainer() const { return _slotContainer; }
    const std::shared_ptr<vp::DisplayObject>& background() const { return _background; }
    const std::shared_ptr<WinLines>& resultLines() const { return _resultLines; }
    const std::shared_ptr<RollsContainer>& rolls() const { return _rolls; }
    const std::shared_ptr<ControlPanel>& controlPanel() const { return _controlPanel; }
    const std::shared_ptr<LinesIndicator>& linesIndicator() const { return _linesIndicator; }
    const std::shared_ptr<FreeSpinsBlock>& freeSpinCounter() const { return _freeSpinCounter; }
    const std::shared_ptr<SlotProgressBar>& slotProgressBar() const { return _slotProgressBar; }
    const std::shared_ptr<QuestIcon>& questIcon() const { return _questIcon; }
    const std::shared_ptr<vp::DisplayObject>& bonusGame() const { return _bonusGame; }
    const std::shared_ptr<vp::DisplayObject>& payTable() const { return _payTable; }
    const std::shared_ptr<vp::MovieClip>& winMultiplier() const { return _winMultiplier; }
    bool isDoubleGame() const { return _isDoubleGame; }
    double recordedRating() const { return _currentRaiting; }

private:
    // The reels, their backdrop and shadow, the win lines and the line indicator;
    // with `withPanels` also the control panel and the progress bar. The quest
    // badge is hidden with them and shown again only while it holds a quest.
    void setMainScene(bool visible, bool withPanels, bool withQuestIcon);
    // `fresh` takes `old`'s depth and visibility in the slot container, or goes on top.
    void replacePart(const std::shared_ptr<vp::DisplayObject>& old, const std::shared_ptr<vp::DisplayObject>& fresh);
    void insertOverlay(const std::shared_ptr<vp::DisplayObject>& overlay);
    void showMultiplier(std::int32_t bonusSymbolCount);

    std::string _type;
    std::shared_ptr<vp::Injector> parentInjector_;
    std::shared_ptr<SlotGameContext> _moduleContext;
    std::shared_ptr<vp::DisplayObject> _bgAssetsGroup;
    std::shared_ptr<vp::DisplayObject> _slotAssetsGroup;
    std::shared_ptr<vp::DisplayObject> _background;
    std::shared_ptr<vp::Sprite> _slotContainer;
    std::shared_ptr<vp::DisplayObject> _spinnerBG;
    std::shared_ptr<vp::DisplayObject> _spinnerShadow;
    std::shared_ptr<RollsContainer> _rolls;
    std::shared_ptr<WinLines> _resultLines;
    std::shared_ptr<LinesIndicator> _linesIndicator;
    std::shared_ptr<FreeSpinsBlock> _freeSpinCounter;
    std::shared_ptr<ControlPanel> _controlPanel;
    std::shared_ptr<SlotProgressBar> _slotProgressBar;
    std::shared_ptr<QuestIcon> _questIcon;
    std::shared_ptr<vp::DisplayObject> _bonusGame;
    std::shared_ptr<vp::DisplayObject> _payTable;
    std::shared_ptr<vp::MovieClip> _winMultiplier;
    double _currentRaiting;
    bool _isDoubleGame = false;
    bool disposed_ = false;
    vp::TaskScope tasks_;
    vp::Logger logger_;
};

}  // namespace velmar
