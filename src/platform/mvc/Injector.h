#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace vp {

class Injector;

// How a class receives what it needs. Either form, or none:
//  - a constructor taking `Injector&` (dependencies are resolved before the body runs);
//  - a default constructor and a member `void inject(Injector&)`, called right after
//    construction (a singleton is registered before it runs, so cycles resolve).
template <class T>
concept InjectsItself = requires(T& t, Injector& in) { t.inject(in); };

// Bindings keyed by the asked-for type. A missing binding is a programming error,
// reported at the point of use with the type's name (std::logic_error).
class Injector : public std::enable_shared_from_this<Injector> {
public:
    static std::shared_ptr<Injector> create() { return std::shared_ptr<Injector>(new Injector(nullptr)); }
    // Falls back to this injector for what it does not map itself and shares its instances.
    std::shared_ptr<Injector> createChild() { return std::shared_ptr<Injector>(new Injector(shared_from_this())); }
    Injector* parent() const { return parent_.get(); }

    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // Asking for T yields this instance.
    template <class T>
    void mapValue(std::shared_ptr<T> value) {
        Rule r;
        r.name = typeName(typeid(T));
        r.instance = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(value));
        rules_[std::type_index(typeid(T))] = std::move(r);
    }
    // Asking for T yields one instance of T, made (and injected) at the first request.
    template <class T>
    void mapSingleton() {
        mapSingletonOf<T, T>();
    }
    // Asking for Interface yields one instance of Impl, made at the first request.
    // Each mapped type has an instance of its own, even when two share an Impl.
    template <class Interface, class Impl>
    void mapSingletonOf() {
        static_assert(std::is_base_of_v<Interface, Impl> || std::is_same_v<Interface, Impl>);
        Rule r;
        r.name = typeName(typeid(Interface));
        r.make = [](Injector& in, std::shared_ptr<void>& slot) {
            if constexpr (std::is_constructible_v<Impl, Injector&>) {
                std::shared_ptr<Interface> made = std::make_shared<Impl>(in);
                slot = made;
            } else {
                auto made = std::make_shared<Impl>();
                slot = std::static_pointer_cast<void>(std::shared_ptr<Interface>(made));
                in.injectInto(*made);
            }
        };
        rules_[std::type_index(typeid(Interface))] = std::move(r);
    }
    template <class T>
    void unmap() {
        rules_.erase(std::type_index(typeid(T)));
    }
    // Drops every mapping of this injector and the instances it holds (breaks the
    // cycles of objects that hold their injector).
    void clear() {
        auto old = std::move(rules_);
        rules_.clear();
    }
    // Mapped here or in an ancestor.
    template <class T>
    bool hasMapping() const {
        if constexpr (std::is_same_v<T, Injector>) return true;
        else return findRule(std::type_index(typeid(T))) != nullptr;
    }
    // Mapped here, not only in an ancestor.
    template <class T>
    bool hasOwnMapping() const {
        return rules_.count(std::type_index(typeid(T))) != 0;
    }

    template <class T>
    std::shared_ptr<T> getInstance() {
        if constexpr (std::is_same_v<T, Injector>) return shared_from_this();
        else return std::static_pointer_cast<T>(resolve(std::type_index(typeid(T)), typeid(T)));
    }
    template <class T>
    std::shared_ptr<T> get() {
        return getInstance<T>();
    }

    // A new T, injected; nothing is kept.
    template <class T>
    std::shared_ptr<T> instantiate() {
        if constexpr (std::is_constructible_v<T, Injector&>) {
            return std::make_shared<T>(*this);
        } else {
            auto made = std::make_shared<T>();
            injectInto(*made);
            return made;
        }
    }
    // Fills an object made elsewhere (with constructor arguments, say).
    template <class T>
    void injectInto(T& object) {
        if constexpr (InjectsItself<T>) object.inject(*this);
    }

    static std::string typeName(const std::type_info& t);

private:
    struct Rule {
        std::string name;
        std::shared_ptr<void> instance;
        std::function<void(Injector&, std::shared_ptr<void>&)> make;
        bool making = false;
    };

    explicit Injector(std::shared_ptr<Injector> parent) : parent_(std::move(parent)) {}
    const Rule* findRule(std::type_index key) const;
    std::shared_ptr<void> resolve(std::type_index key, const std::type_info& type);

    std::shared_ptr<Injector> parent_;
    std::unordered_map<std::type_index, Rule> rules_;
};

}  // namespace vp
