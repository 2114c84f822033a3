#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"

namespace velmar {

// The main context's mediator map, in the order of mapping. The views whose
// mediators differ by build are mapped first, by platformSpecific(), which also
// binds the build's short coin offer for its openers.
class PrepareViews {
public:
    PrepareViews(vp::Injector& injector, vp::MediatorMap& mediatorMap,
                 const std::shared_ptr<vp::DisplayObjectContainer>& contextView);
    virtual ~PrepareViews() = default;

protected:
    // For the derived build steps, which run the mapping from their own constructor.
    struct Deferred {};
    PrepareViews(Deferred, vp::Injector& injector, vp::MediatorMap& mediatorMap)
        : injector_(injector), mediatorMap_(mediatorMap) {}
    void mapAll();
    virtual void platformSpecific(vp::MediatorMap& mediatorMap);

    vp::Injector& injector_;
    vp::MediatorMap& mediatorMap_;
};

// The Android build's views: its application-view, short-shop and small-popup mediators.
class PrepareViewsMobile : public PrepareViews {
public:
    PrepareViewsMobile(vp::Injector& injector, vp::MediatorMap& mediatorMap,
                       const std::shared_ptr<vp::DisplayObjectContainer>& contextView);

protected:
    void platformSpecific(vp::MediatorMap& mediatorMap) override;
};

}  // namespace velmar
