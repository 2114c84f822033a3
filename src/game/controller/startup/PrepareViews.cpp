#include "controller/startup/PrepareViews.h"

#include "view/ApplicationView.h"
#include "view/mediators/ApplicationMediatorMobile.h"

namespace velmar {

PrepareViews::PrepareViews(vp::Injector&, vp::MediatorMap& mediatorMap,
                           const std::shared_ptr<vp::DisplayObjectContainer>&)
    : mediatorMap_(mediatorMap) {
    mapAll();
}

void PrepareViews::mapAll() {
    platformSpecific(mediatorMap_);
    // The shared rows (page container, top panel, lobby, carousel, money machine,
    // middle bar, friends strip, money icon, the popups and the quest badge) are
    // mapped here as their views are built.
}

// The web build: ApplicationView and SmallPopup get their web mediators once its
// identity binding exists.
void PrepareViews::platformSpecific(vp::MediatorMap&) {}

PrepareViewsMobile::PrepareViewsMobile(vp::Injector&, vp::MediatorMap& mediatorMap,
                                       const std::shared_ptr<vp::DisplayObjectContainer>&)
    : PrepareViews(Deferred{}, mediatorMap) {
    mapAll();
}

// The Android build: ApplicationView and SmallPopup get their mobile mediators.
void PrepareViewsMobile::platformSpecific(vp::MediatorMap& map) {
    map.mapView<ApplicationView, ApplicationMediatorMobile>();
}

}  // namespace velmar
