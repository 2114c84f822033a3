#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/Mediator.h"

namespace vp {

// Gives each view of a mapped class that is on the stage at or below the
// context view one mediator of its own. Matching is by the view's exact class:
// a class derived from a mapped one gets nothing from that mapping. Two maps
// that see one subtree each act only on their own mappings.
class MediatorMap final : public StageObserver {
public:
    // The map refers to the injector weakly; its owner keeps both alive.
    MediatorMap(const std::shared_ptr<DisplayObjectContainer>& contextView, const std::shared_ptr<Injector>& injector);
    ~MediatorMap() override;
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;

    // Views of exactly class V get an M; those already on the stage get one at once.
    template <class V, class M>
    void mapView() {
        static_assert(std::is_base_of_v<DisplayObject, V>, "views are display objects");
        static_assert(std::is_base_of_v<Mediator, M>, "mediators derive from vp::Mediator");
        static_assert(std::is_default_constructible_v<M>, "mediators are default-constructible");
        mapView(std::type_index(typeid(V)), [](MediatorMap& map, DisplayObject& view) {
            auto injector = map.injector_.lock();
            if (!injector) return;
            auto m = std::make_shared<M>();
            map.prepare(*m, view, *injector);
            injector->injectInto(*m);
            map.registerMediator(view, m);
        });
    }
    template <class V>
    void unmapView() {
        unmapView(std::type_index(typeid(V)));
    }
    template <class V>
    bool hasMapping() const {
        return find(std::type_index(typeid(V))) != nullptr;
    }

    Mediator* mediatorOf(const DisplayObject& view) const;
    bool hasMediator(const DisplayObject& view) const { return mediatorOf(view) != nullptr; }
    std::size_t mediatorCount() const { return mediators_.size(); }

    // Removes every mediator (onRemove runs although the views are still on the
    // stage), drops the mappings and stops watching the stage.
    void dispose();

    void onViewAdded(DisplayObject& view) override;
    void onViewRemoved(DisplayObject& view) override;

private:
    using Factory = std::function<void(MediatorMap&, DisplayObject&)>;
    void mapView(std::type_index viewClass, Factory make);
    void unmapView(std::type_index viewClass);
    const Factory* find(std::type_index viewClass) const;
    void prepare(Mediator& m, DisplayObject& view, Injector& injector);
    void registerMediator(DisplayObject& view, const std::shared_ptr<Mediator>& m);
    void removeMediator(const DisplayObject& view);
    void removeEntry(std::size_t index);
    void watch(Stage* stage);
    void unwatch();
    bool below(const DisplayObject& view) const;
    void mediateSubtree(DisplayObject& root);

    std::weak_ptr<DisplayObjectContainer> contextView_;  // the view usually holds the context
    const DisplayObjectContainer* contextViewAddress_;
    std::weak_ptr<Injector> injector_;
    std::vector<std::pair<std::type_index, Factory>> mappings_;
    struct Entry {
        const DisplayObject* view;
        std::shared_ptr<Mediator> mediator;
    };
    std::vector<Entry> mediators_;
    std::weak_ptr<DisplayObject> stage_;
    ScopedConnection contextViewArrival_;
    bool disposed_ = false;
};

}  // namespace vp
