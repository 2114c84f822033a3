/*
 * Builds the lobby's parts once and arranges them between the top panel and the bottom of the
 * stage. resizeStage applies the given scale to the carousel and the bar, measures them stacked,
 * shrinks them if they do not fit, then places everything from the measured sizes. It does nothing
 * until initInstance has run.
 */
#include "view/components/Lobby.h"

#include <cmath>

#include "modules/base_slot/view/QuestIcon.h"
#include "platform/movie/ClipLibrary.h"
#include "view/StageMetrics.h"
#include "view/slots/elements/MiddleBarLobby.h"
#include "view/slots/elements/SlotSelector.h"

namespace velmar {

Lobby::Lobby() = default;
Lobby::~Lobby() = default;

void Lobby::initInstance() {
    if (_bg) return;
    _bg = vp::ClipLibrary::instance().make("mcLobbyBackground");
    addChild(_bg);
    _middleBarLobby = add(std::make_shared<MiddleBarLobby>());
    _slotSelector = add(std::make_shared<SlotSelector>());
    _questIcon = std::make_shared<QuestIcon>();
    _questIcon->setVisible(false);
    addChild(_questIcon);
    // The lambda uses this lobby, so the connection is kept in a member that ends with it.
    needUpdate_ = _questIcon->addEventListener(QuestIcon::EVENT_NEED_UPDATE, [this](vp::Event& e) { dispatchEvent(e); });
}

void Lobby::resizeStage(double topPanelHeight, double scale) {
    if (!_bg) return;
    const StageMetrics m = StageMetrics::of(stage());
    const double W = m.width, H = m.height;
    const double T = std::floor(topPanelHeight);
    _bg->setPosition((W - _bg->width()) / 2, (H - _bg->height()) / 2);

    double s = scale;
    auto scaleTo = [&](double v) {
        _middleBarLobby->setScale(v);
        _slotSelector->setScale(v);
    };
    // Reads s by reference, so a call after the fit measures with the reduced scale.
    auto stacked = [&] { return std::floor(_slotSelector->height() + kBarGap * s + _middleBarLobby->height()); };
    scaleTo(s);
    double S = stacked();
    // A stage the top panel covers whole leaves no room to fit into, and a fit
    // would turn the scale negative and mirror the bar and carousel: they keep
    // the given scale, under the panel.
    if (S > H - T && S > 0 && H - T > 0) {
        // S / s is the stack's height at scale 1. A stack 700 high at scale 1 with 560 px of room
        // gets 560 / 700 = 0.8.
        s = (H - T) / (S / s);
        scaleTo(s);
    }
    S = stacked();

    double barY = (H - S) / 2 + kBarGap + _slotSelector->height() + T;
    // Keeps the bar's lower edge on the stage: a bar 100 high on a 768 high stage starts at 668 at
    // the lowest.
    if (barY > H - _middleBarLobby->height()) barY = H - _middleBarLobby->height();
    // Centred by design width, not measured width: at scale 1 on a 1280 wide stage the bar starts
    // at x = 128.
    _middleBarLobby->setPosition((W - kDesignWidth * s) / 2, barY);
    _slotSelector->setPosition((W - _slotSelector->rightArrowEdge() * s) / 2, (H - S) / 2 + T);
    _questIcon->setScale(s);
    _questIcon->setPosition((W - kDesignWidth * s) / 2 + 10, T);
}

}  // namespace velmar
