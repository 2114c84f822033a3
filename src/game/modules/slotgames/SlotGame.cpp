/*
 * Builds the screen of one slot machine and switches it between the reels and the overlays laid
 * over them. setParentInjector makes the module context, and initInstance then creates the parts
 * in drawing order inside _slotContainer, which resize scales and centres as a whole. The double
 * game, bonus game and pay table share one path: insertOverlay puts the overlay just above the
 * reel backdrop, and setMainScene hides the parts that would cover it. The matching end or hide
 * method shows them again. Since parts can be missing, most methods test for null before they act.
 */
#include "modules/slotgames/SlotGame.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "modules/base_slot/view/ControlPanel.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/base_slot/view/LinesIndicator.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/WinLines.h"
#include "modules/common/view/BonusGames.h"
#include "modules/common/view/DoubleGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/MediatorMap.h"
#include "utils/AssetGetter.h"
#include "view/slots/elements/SlotProgressBar.h"

namespace velmar {

namespace {

constexpr double kMultiplierX = 512, kMultiplierY = 334;
constexpr double kMultiplierShowSeconds = 3.5, kMultiplierFadeSeconds = 0.5;
constexpr double kProgressBarY = 150;

}  // namespace

// NaN stands for no rating recorded yet. The logger reads _type, not the parameter, which has been
// moved from by then; this relies on _type being declared before logger_.
SlotGame::SlotGame(std::string type)
    : _type(std::move(type)), _currentRaiting(std::nan("")), logger_(_type.empty() ? "SlotGame" : _type) {}

SlotGame::~SlotGame() = default;

void SlotGame::setParentInjector(std::shared_ptr<vp::Injector> injector) {
    parentInjector_ = std::move(injector);
    // A null injector makes no context, and while a context exists a further call only replaces
    // the stored injector.
    if (!parentInjector_ || _moduleContext) return;
    // sharedFromThis needs an owner, so the view must already be held by a shared_ptr when the
    // injector is handed over.
    auto self = std::static_pointer_cast<vp::DisplayObjectContainer>(sharedFromThis());
    _moduleContext = vp::makeContext<SlotGameContext>(self, true, parentInjector_);
}

void SlotGame::dispose() {
    // The flag is set even if no context was ever made; a repeated call then ends at the next
    // test.
    disposed_ = true;
    if (!_moduleContext) return;
    _moduleContext->dispose();
    _moduleContext.reset();
}

void SlotGame::destroy() {
    // The multiplier's pending fade must not act on a closed slot.
    tasks_.cancelAll();
    if (_winMultiplier) vp::killTweensOf(*_winMultiplier);
}

void SlotGame::initInstance(const std::shared_ptr<vp::DisplayObject>& bgAssetsGroup,
                            const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup) {
    _bgAssetsGroup = bgAssetsGroup;
    _slotAssetsGroup = slotAssetsGroup;
    // Before the view is on a stage the design size stands in for the stage size.
    const double w = stage() ? stage()->stageWidth() : DESIGN_SIZE.x;
    const double h = stage() ? stage()->stageHeight() : DESIGN_SIZE.y;

    _background = AssetGetter::getSkinFromObject(_bgAssetsGroup, "background_mc");
    if (_background) {
        _background->setPosition((w - _background->width()) / 2, (h - _background->height()) / 2);
        addChild(_background);
    } else {
        logger_.error("the background movie has no background_mc");
    }
    _slotContainer = std::make_shared<vp::Sprite>();
    addChild(_slotContainer);

    // Takes a named clip from the assets movie and adds it on top of what the container holds so
    // far. A missing clip is logged and leaves its pointer null, and the screen is built without
    // it.
    auto place = [&](const char* name, std::shared_ptr<vp::DisplayObject>& into) {
        into = AssetGetter::getSkinFromObject(_slotAssetsGroup, name);
        if (!into) {
            logger_.error("the assets movie has no {}", name);
            return;
        }
        into->setPosition(0, 0);
        _slotContainer->addChild(into);
    };
    place("spinnerBG_mc", _spinnerBG);
    _rolls = std::make_shared<RollsContainer>();
    _rolls->setPosition(80, 152);
    _slotContainer->addChild(_rolls);
    place("spinnerShadow_mc", _spinnerShadow);
    // There are no old lines to replace on this first call, so both parts go on top, above the
    // reels and their shadow and below the panels added next.
    redrawLines();
    _freeSpinCounter = std::make_shared<FreeSpinsBlock>();
    _freeSpinCounter->setPosition(370, 175);
    _slotContainer->addChild(_freeSpinCounter);
    _controlPanel = std::make_shared<ControlPanel>();
    _controlPanel->setPosition(11, 640);
    _slotContainer->addChild(_controlPanel);
    _slotProgressBar = std::make_shared<SlotProgressBar>();
    _slotProgressBar->setPosition((DESIGN_SIZE.x - SlotProgressBar::kLayoutWidth) / 2, kProgressBarY);
    _slotContainer->addChild(_slotProgressBar);
    // Hidden until its mediator (from the main context) fills it with a quest.
    _questIcon = std::make_shared<QuestIcon>();
    _questIcon->setVisible(false);
    _questIcon->setPosition(0, 152);
    _slotContainer->addChild(_questIcon);
    // Comes last because it scales and places the container made above.
    resize(w, h);
}

void SlotGame::redrawLines() {
    if (!_slotContainer) return;
    auto lines = std::make_shared<WinLines>();
    lines->setPosition(0, 175);
    replacePart(_resultLines, lines);
    _resultLines = lines;
    // The new indicator's mediator lays it out over the old one's clips.
    auto indicator = std::make_shared<LinesIndicator>();
    indicator->setPosition(11, 152);
    replacePart(_linesIndicator, indicator);
    _linesIndicator = indicator;
}

void SlotGame::replacePart(const std::shared_ptr<vp::DisplayObject>& old, const std::shared_ptr<vp::DisplayObject>& fresh) {
    if (old && old->parent() == _slotContainer.get()) {
        fresh->setVisible(old->visible());
        // The new part goes in at the old one's index and pushes it up by one; removing the old
        // part then leaves all the others at the depth they had.
        _slotContainer->addChildAt(fresh, _slotContainer->getChildIndex(old));
        _slotContainer->removeChild(old);
    } else {
        _slotContainer->addChild(fresh);
    }
}

void SlotGame::resize(double width, double height) {
    if (!_slotContainer) return;
    double s = 1;
    // The screen is only ever scaled down. A 1280 x 720 stage gives min(1.25, 0.9375) = 0.9375, so
    // the screen is 960 wide and starts at x 160, y 0; a larger stage keeps scale 1 and just
    // centres it.
    if (width < DESIGN_SIZE.x || height < DESIGN_SIZE.y) s = std::min(width / DESIGN_SIZE.x, height / DESIGN_SIZE.y);
    _slotContainer->setScale(s);
    _slotContainer->setPosition((width - DESIGN_SIZE.x * s) / 2, (height - DESIGN_SIZE.y * s) / 2);
    if (_background) _background->setPosition((width - _background->width()) / 2, (height - _background->height()) / 2);
    logger_.debug("New stage size is: {}x{}", width, height);
}

void SlotGame::startSpin() {
    if (_rolls) _rolls->spin();
}

void SlotGame::updateRating(double rating) {
    // The first rating is only recorded; the star flies for a later gain.
    if (!std::isnan(_currentRaiting) && rating > _currentRaiting && _controlPanel)
        _controlPanel->showExpStar(rating - _currentRaiting, _isDoubleGame);
    // A fall is recorded as well, so the next gain counts from the lower value: after 10 and 8, a
    // rating of 11 sends a star for 3.
    _currentRaiting = rating;
}

void SlotGame::updateExp(double rating, std::uint32_t stars) {
    // The bar takes a fraction: a rating of 45 arrives as 0.45.
    if (_slotProgressBar) _slotProgressBar->setProgress(rating / 100, stars);
}

void SlotGame::setMainScene(bool visible, bool withPanels, bool withQuestIcon) {
    const std::initializer_list<vp::DisplayObject*> parts = {_rolls.get(), _resultLines.get(), _linesIndicator.get(),
                                                             _spinnerBG.get(), _spinnerShadow.get()};
    for (auto* part : parts)
        if (part) part->setVisible(visible);
    if (withPanels) {
        if (_controlPanel) _controlPanel->setVisible(visible);
        if (_slotProgressBar) _slotProgressBar->setVisible(visible);
    }
    if (withQuestIcon && _questIcon) _questIcon->setCovered(!visible, true);
}

void SlotGame::insertOverlay(const std::shared_ptr<vp::DisplayObject>& overlay) {
    // The overlay lies under the reels and the panels, which is why callers hide the reels, while
    // panels left visible stay in front. Without a backdrop in the container it goes to the very
    // bottom.
    const int depth = _spinnerBG && _spinnerBG->parent() == _slotContainer.get()
                          ? _slotContainer->getChildIndex(_spinnerBG) + OVERLAY_DEPTH
                          : 0;
    _slotContainer->addChildAt(overlay, depth);
}

void SlotGame::startDoubleGame() {
    if (!_slotContainer) return;
    // Until endDoubleGame, updateRating passes this flag on with each star.
    _isDoubleGame = true;
    insertOverlay(std::make_shared<DoubleGame>());  // its mediator fills it and takes it away
    setMainScene(false, false, false);
    if (_questIcon) _questIcon->setCovered(true, false);  // it stays as it is, but no new quest shows over the game
}

void SlotGame::endDoubleGame() {
    _isDoubleGame = false;
    setMainScene(true, false, false);
    if (_questIcon) _questIcon->setCovered(false, false);
}

void SlotGame::startBonusGame(std::int32_t bonusSymbolCount) {
    if (!_slotContainer) return;
    // The panel is locked whether or not the slot has a bonus game, and no method of this class
    // unlocks it.
    if (_controlPanel) _controlPanel->lockAll();
    if (const BonusGameKind* kind = getBonusGameClassByGameType(_type)) {
        _bonusGame = kind->create();
        insertOverlay(_bonusGame);
        setMainScene(false, true, true);
    } else {
        _bonusGame = nullptr;
        logger_.error("{} has no bonus game", _type);
    }
    showMultiplier(bonusSymbolCount);
}

void SlotGame::showMultiplier(std::int32_t bonusSymbolCount) {
    // The clip is made once and kept; later bonus games restart the same one.
    if (!_winMultiplier) {
        _winMultiplier = vp::ClipLibrary::instance().make("mcWinMultiplier");
        if (!_winMultiplier) {
            logger_.error("the library has no mcWinMultiplier");
            return;
        }
        // The clip lies over the bonus game, so it lets the pointer through to the items beneath.
        _winMultiplier->setMouseEnabled(false);
        _winMultiplier->setMouseChildren(false);
        _winMultiplier->setPosition(kMultiplierX, kMultiplierY);
        _slotContainer->addChild(_winMultiplier);
    }
    // A wait or fade left from an earlier bonus game would otherwise dim the multiplier too soon.
    tasks_.cancelAll();
    vp::killTweensOf(*_winMultiplier);
    _winMultiplier->setAlpha(1);
    // A count of 3 selects the frame labelled "s3".
    _winMultiplier->gotoAndStop("s" + std::to_string(bonusSymbolCount));  // a missing label is logged and skipped
    std::weak_ptr<vp::MovieClip> weak = _winMultiplier;
    // The multiplier holds for 3.5 s and is gone at 4 s. The fade is adopted by tasks_ so that
    // destroy or the next showing can stop it, and the weak pointer keeps the wait from holding
    // the clip alive.
    tasks_.callLater(kMultiplierShowSeconds, [this, weak] {
        if (auto m = weak.lock()) tasks_.adopt(vp::tween(m, kMultiplierFadeSeconds, {{vp::Prop::Alpha, 0}}).task());
    });
}

bool SlotGame::hasBonusGame() const { return getBonusGameClassByGameType(_type) != nullptr; }

const BonusGameKind* SlotGame::getBonusGameClassByGameType(const std::string& type) {
    // The name must match exactly, and the first match wins.
    for (const auto& kind : BonusGames::kinds()) {
        if (kind.slotName == type) return &kind;
    }
    return nullptr;
}

void SlotGame::endBonusGame() {
    setMainScene(true, true, true);
    _bonusGame = nullptr;  // the bonus view takes itself away
}

void SlotGame::showPaytable(std::uint32_t maxLinesCount) {
    if (!_slotContainer) return;
    auto table = AssetGetter::getSkinFromObject(_slotAssetsGroup, "paytableScreen_mc");
    // Leaving here, before setMainScene, keeps the reels in view when there is no table to show.
    if (!table) {
        logger_.error("the assets movie has no paytableScreen_mc");
        return;
    }
    _payTable = table;
    if (auto* clip = dynamic_cast<vp::MovieClip*>(table.get()))
        clip->gotoAndStop(maxLinesCount == 9 || maxLinesCount == 18 ? 2 : 1);
    table->setPosition(0, 0);
    insertOverlay(table);
    // The control panel and the progress bar are left as they are; only the reel parts and the
    // quest badge give way.
    setMainScene(false, false, true);
}

void SlotGame::hidePaytable() {
    // The table may already have left its parent; the scene is brought back either way.
    if (_payTable && _payTable->parent()) _payTable->parent()->removeChild(_payTable);
    _payTable = nullptr;
    setMainScene(true, false, true);
}

}  // namespace velmar
