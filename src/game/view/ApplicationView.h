#pragma once

#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace vp {
class Shape;
class Event;
}  // namespace vp

namespace velmar {

class Lobby;
class TopPanel;
class PagesContainer;
class SlotPreloader;

// The one top-level view of the game. On reaching the stage it installs the popup
// layer and announces "ViewEvent.STAGE_INFO_IS_READY"; once the model is ready it
// builds, once, a black backdrop and its layers from the bottom: the page
// container, the lobby, the container of slot modules and the top panel.
class ApplicationView : public vp::Sprite {
public:
    ApplicationView();
    ~ApplicationView() override;

    void initInstance();
    bool inited() const { return _inited; }

    // The module container holds one module at most.
    void addModule(std::shared_ptr<vp::DisplayObject> moduleView);
    // Disposes the module, then removes it; nothing with an empty container.
    void removeTopModule();
    bool hasModule() const;

    void showSlotPreloader();
    void removeSlotPreloader();
    void downloadProgress(int percent);

    void resize(double width, double height);
    // `resize` with the stage's current size.
    void resizeToStage();
    // The scale of the top panel and the lobby for a stage of width w and height h.
    static double scaleFor(double w, double h);

    const std::shared_ptr<PagesContainer>& pagesContainer() const { return _pagesContainer; }
    const std::shared_ptr<Lobby>& lobby() const { return _lobby; }
    const std::shared_ptr<TopPanel>& topPanel() const { return _topPanel; }
    const std::shared_ptr<vp::Sprite>& modulesContainer() const { return _modulesContainer; }
    const std::shared_ptr<SlotPreloader>& slotPreloader() const { return _slotPreloader; }

private:
    void onAddedToStage(vp::Event& e);
    void installPopupLayer();
    void registerSoundLayer();
    std::pair<double, double> stageSize() const;

    std::shared_ptr<vp::Shape> _background;
    std::shared_ptr<PagesContainer> _pagesContainer;
    std::shared_ptr<Lobby> _lobby;
    std::shared_ptr<vp::Sprite> _modulesContainer;
    std::shared_ptr<TopPanel> _topPanel;
    std::shared_ptr<SlotPreloader> _slotPreloader;
    bool _inited = false;
    vp::ScopedConnection addedToStage_;
    vp::Logger logger_{"ApplicationView"};
};

}  // namespace velmar
