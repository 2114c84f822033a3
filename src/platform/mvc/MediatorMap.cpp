#include "platform/mvc/MediatorMap.h"

#include <algorithm>
#include <cassert>

#include "platform/display/DisplayEvents.h"

namespace vp {

namespace {
// A mediator may be removed from inside one of its own listeners: the object
// itself goes on the next pump, after that call has returned.
void dropLater(std::shared_ptr<Mediator> m) {
    if (Scheduler::hasInstance()) (void)Scheduler::instance().callLater(0, [m = std::move(m)] {});
}
}  // namespace

MediatorMap::MediatorMap(const std::shared_ptr<DisplayObjectContainer>& contextView,
                         const std::shared_ptr<Injector>& injector)
    : contextView_(contextView), contextViewAddress_(contextView.get()), injector_(injector) {
    assert(contextView && "a mediator map needs a context view");
    // Mediators exist from the context view's arrival on: its children are announced after it.
    contextViewArrival_ = contextView->addEventListener(DisplayEvents::ADDED_TO_STAGE, [this](Event&) {
        auto view = contextView_.lock();
        if (!view || disposed_) return;
        watch(view->stage());
        mediateSubtree(*view);
    });
    if (contextView->isOnStage()) watch(contextView->stage());
}

MediatorMap::~MediatorMap() { dispose(); }

void MediatorMap::watch(Stage* stage) {
    auto current = stage_.lock();
    if (current.get() == stage) return;
    unwatch();
    if (!stage) return;
    stage->addObserver(this);
    stage_ = stage->sharedFromThis();
}

void MediatorMap::unwatch() {
    if (auto s = stage_.lock()) static_cast<Stage*>(s.get())->removeObserver(this);
    stage_.reset();
}

const MediatorMap::Factory* MediatorMap::find(std::type_index viewClass) const {
    for (auto& [cls, make] : mappings_)
        if (cls == viewClass) return &make;
    return nullptr;
}

void MediatorMap::mapView(std::type_index viewClass, Factory make) {
    if (disposed_ || find(viewClass)) return;
    mappings_.emplace_back(viewClass, std::move(make));
    auto view = contextView_.lock();
    if (view && view->isOnStage()) {
        watch(view->stage());
        mediateSubtree(*view);
    }
}

void MediatorMap::unmapView(std::type_index viewClass) {
    mappings_.erase(std::remove_if(mappings_.begin(), mappings_.end(), [&](auto& m) { return m.first == viewClass; }),
                    mappings_.end());
}

bool MediatorMap::below(const DisplayObject& view) const {
    if (contextView_.expired()) return false;
    for (const DisplayObject* p = &view; p; p = p->parent())
        if (p == contextViewAddress_) return true;
    return false;
}

Mediator* MediatorMap::mediatorOf(const DisplayObject& view) const {
    for (auto& e : mediators_)
        if (e.view == &view && !e.mediator->view_.expired()) return e.mediator.get();
    return nullptr;
}

void MediatorMap::mediateSubtree(DisplayObject& root) {
    if (!root.isOnStage()) return;
    auto keep = root.sharedFromThis();
    onViewAdded(root);
    if (auto* c = root.asContainer()) {
        const auto children = c->children();  // registration may add children of its own
        for (auto& child : children)
            if (child->parent() == c) mediateSubtree(*child);
    }
}

void MediatorMap::onViewAdded(DisplayObject& view) {
    if (disposed_ || mappings_.empty() || !below(view)) return;
    const Factory* make = find(std::type_index(typeid(view)));
    if (!make || hasMediator(view)) return;
    removeMediator(view);  // a stale entry of a view that died at this address
    Factory f = *make;     // registration may change the mappings
    f(*this, view);
}

void MediatorMap::onViewRemoved(DisplayObject& view) { removeMediator(view); }

void MediatorMap::prepare(Mediator& m, DisplayObject& view, Injector& injector) {
    m.view_ = view.sharedFromThis();
    if (injector.hasMapping<ContextBus>()) m.bus_ = injector.get<ContextBus>();
    if (injector.hasMapping<ModuleBus>()) m.moduleBus_ = injector.get<ModuleBus>();
}

void MediatorMap::registerMediator(DisplayObject& view, const std::shared_ptr<Mediator>& m) {
    mediators_.push_back({&view, m});
    m->registered_ = true;
    m->onRegister();
}

void MediatorMap::removeMediator(const DisplayObject& view) {
    auto it = std::find_if(mediators_.begin(), mediators_.end(), [&](auto& e) { return e.view == &view; });
    if (it != mediators_.end()) removeEntry(static_cast<std::size_t>(it - mediators_.begin()));
}

void MediatorMap::removeEntry(std::size_t index) {
    auto m = std::move(mediators_[index].mediator);
    mediators_.erase(mediators_.begin() + static_cast<std::ptrdiff_t>(index));
    m->registered_ = false;
    // A view that died without leaving the stage (its stage or its owner went
    // first) has nothing left to tear down; its listeners and calls still go.
    if (!m->view_.expired()) m->onRemove();
    m->listeners_.clear();
    m->tasks_.cancelAll();
    dropLater(std::move(m));
}

void MediatorMap::dispose() {
    if (disposed_) return;
    disposed_ = true;
    contextViewArrival_.disconnect();
    unwatch();
    mappings_.clear();
    // Newest first: a part's mediator goes before that of the view that built it.
    while (!mediators_.empty()) removeEntry(mediators_.size() - 1);
}

}  // namespace vp
