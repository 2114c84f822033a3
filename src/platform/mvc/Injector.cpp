/*
 * Walks from an injector up through its parents to the nearest rule for a type, and returns the
 * stored instance or makes one and keeps it for later requests.
 */
#include "platform/mvc/Injector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace vp {

std::string Injector::typeName(const std::type_info& t) {
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    return out;
}

const Injector::Rule* Injector::findRule(std::type_index key) const {
    for (const Injector* in = this; in; in = in->parent_.get()) {
        auto it = in->rules_.find(key);
        if (it != in->rules_.end()) return &it->second;
    }
    return nullptr;
}

std::shared_ptr<void> Injector::resolve(std::type_index key, const std::type_info& type) {
    // The injector that holds the mapping makes the instance, so a parent's
    // singleton is the same for every child and sees only the parent's bindings.
    for (Injector* in = this; in; in = in->parent_.get()) {
        auto it = in->rules_.find(key);
        if (it == in->rules_.end()) continue;
        Rule& rule = it->second;
        if (rule.instance) return rule.instance;
        // If A's constructor asks for B and B's asks for A, the second request for A finds no
        // instance and making set. Classes filled through inject() avoid this, as their slot is
        // set before injection.
        if (rule.making) throw std::logic_error("injector: " + rule.name + " depends on itself while being made");
        rule.making = true;
        try {
            rule.make(*in, rule.instance);
        } catch (...) {
            rule.making = false;
            // An inject() that throws leaves the slot already filled; emptying it lets the next
            // request start afresh.
            rule.instance.reset();
            throw;
        }
        rule.making = false;
        return rule.instance;
    }
    throw std::logic_error("injector: no mapping for " + typeName(type));
}

}  // namespace vp
