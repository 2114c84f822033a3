/*
 * Builds the game's top-level view in two steps and keeps it fitted to the stage. Reaching the
 * stage installs the popup layer and announces that stage information is ready; initInstance later
 * creates the backdrop, pages, lobby, module container and top panel, then lays them out through
 * resize. Slot modules and the preloader come and go after that. The popup and sound layers are
 * registered on this view's parent, and are skipped when it has none.
 */
#include "view/ApplicationView.h"

#include <algorithm>

#include "events/ViewEvent.h"
#include "framework/display/image/ImageBase.h"
#include "framework/managers/PopupManager.h"
#include "modules/interfaces/ISlotFruitModule.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "view/components/Lobby.h"
#include "view/components/PagesContainer.h"
#include "view/components/TopPanel.h"
#include "utils/SoundFactory.h"
#include "view/StageMetrics.h"
#include "view/slots/SlotPreloader.h"

namespace velmar {

// The module container exists from construction, so modules can be added or asked for before
// initInstance puts it on the display list.
ApplicationView::ApplicationView() : _modulesContainer(std::make_shared<vp::Sprite>()) {
    addedToStage_ = addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, this, &ApplicationView::onAddedToStage);
}

ApplicationView::~ApplicationView() = default;

void ApplicationView::onAddedToStage(vp::Event&) {
    // Runs for the first arrival only; being added to a stage again must not install a second
    // popup layer.
    removeEventListener(vp::DisplayEvents::ADDED_TO_STAGE, this, &ApplicationView::onAddedToStage);
    // Comes before the event, so a listener that opens a popup finds the layer registered.
    installPopupLayer();
    ViewEvent ready(ViewEvent::STAGE_INFO_IS_READY);
    dispatchEvent(ready);
}

void ApplicationView::initInstance() {
    if (_inited) return;
    _inited = true;
    // At four bytes a pixel, a 1024 by 768 stage gives a cache limit of 2 * 1024 * 768 * 4 =
    // 6291456 bytes; a negative size counts as zero.
    const auto [w, h] = stageSize();
    // The picture views' memory cache keeps what the screens show: room for two
    // stages of pictures (the lobby's tiles and player pictures fill about a
    // third of one), so a larger stage keeps as many as a small one.
    ImageBase::imagesCache.setMaxBytes(2 * std::size_t(std::max(0.0, double(w))) * std::size_t(std::max(0.0, double(h))) * 4);
    _background = std::make_shared<vp::Shape>();
    _background->graphics().beginFill(0x000000, 1);
    _background->graphics().drawRect(0, 0, w, h);
    _background->graphics().endFill();
    // Index 0 puts the backdrop beneath any child that was added earlier.
    addChildAt(_background, 0);
    registerSoundLayer();
    logger_.info("===== APPLICATION STARTED =====");

    _pagesContainer = std::make_shared<PagesContainer>();
    addChild(_pagesContainer);
    _lobby = std::make_shared<Lobby>();
    addChild(_lobby);
    addChild(_modulesContainer);
    _topPanel = std::make_shared<TopPanel>();
    _topPanel->setX((w - _topPanel->width()) / 2);
    _topPanel->setY(0);
    addChild(_topPanel);
    // Has to follow the creation of the panel and the lobby: resize returns early without a panel
    // and uses the lobby unchecked.
    resize(w, h);
}

void ApplicationView::addModule(std::shared_ptr<vp::DisplayObject> moduleView) { _modulesContainer->addChild(std::move(moduleView)); }

bool ApplicationView::hasModule() const { return _modulesContainer->numChildren() > 0; }

void ApplicationView::removeTopModule() {
    if (!hasModule()) return;
    auto top = _modulesContainer->getChildAt(_modulesContainer->numChildren() - 1);
    // A view that is not a slot module has nothing to dispose and is just removed.
    if (auto* module = dynamic_cast<ISlotFruitModule*>(top.get())) module->dispose();
    _modulesContainer->removeChild(top);
}

void ApplicationView::showSlotPreloader() {
    // Keeps at most one preloader; the new one is added last and so lies above the top panel.
    removeSlotPreloader();
    _slotPreloader = std::make_shared<SlotPreloader>();
    addChild(_slotPreloader);
}

void ApplicationView::removeSlotPreloader() {
    if (!_slotPreloader) return;
    if (_slotPreloader->parent() == this) removeChild(_slotPreloader);
    _slotPreloader = nullptr;
}

void ApplicationView::downloadProgress(int percent) {
    if (_slotPreloader) _slotPreloader->update(percent);
}

// A stage narrower than 1024 scales by width whatever its height: 800 by 600 gives 0.78125. A
// wider but low one scales by height: 1280 by 720 gives 0.9375. From 1024 by 768 up the scale
// stays 1.
double ApplicationView::scaleFor(double w, double h) {
    if (w >= 1024 && h >= 768) return 1;
    if (w < 1024) return w / 1024;
    if (w > 1024) return h / 768;
    return 1;  // exactly 1024 wide and lower than 768
}

void ApplicationView::resize(double width, double height) {
    if (!_topPanel) return;
    const double s = scaleFor(width, height);
    _topPanel->setScaleX(s);
    _topPanel->setScaleY(s);
    const double panelWidth = _topPanel->width();
    // A panel narrower than the stage is stretched to its full width, and the vertical scale
    // follows to keep the proportions. A panel 1024 wide at scale 1 ends at scale 1.25 on a 1280
    // wide stage.
    if (panelWidth > 0 && panelWidth < width) {
        _topPanel->setWidth(width);
        _topPanel->setScaleY(_topPanel->scaleX());
    }
    _topPanel->setX((width - _topPanel->width()) / 2);
    _topPanel->setY(0);
    // The lobby gets the panel's height after the stretch, but the scale from before it.
    _lobby->resizeStage(_topPanel->height(), s);
}

std::pair<double, double> ApplicationView::stageSize() const {
    const StageMetrics m = StageMetrics::of(stage());
    return {m.width, m.height};
}

void ApplicationView::installPopupLayer() {
    if (auto* host = parent()) PopupManager::registerContext(*host);
}

void ApplicationView::registerSoundLayer() {
    if (auto* host = parent()) SoundFactory::registerContext(*host);
}

void ApplicationView::resizeToStage() {
    const auto [w, h] = stageSize();
    resize(w, h);
}

}  // namespace velmar
