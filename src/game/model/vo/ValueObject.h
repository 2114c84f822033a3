#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace velmar {

// A text field that may be none.
using Text = std::optional<std::string>;

// Base of the game's records: plain public fields, a text form for logs
// ("[UserVO]") and a field-by-field dump.
class ValueObject : public vp::EventDispatcher {
public:
    struct Field {
        std::string name;
        std::string type;
        std::string value;
    };

    // The class name without namespace.
    virtual const char* className() const = 0;
    // Every declared field with its type and current value, in declaration order.
    virtual std::vector<Field> fields() const = 0;

    std::string toString() const { return std::string("[") + className() + "]"; }
    // The text form, a rule, one tab-indented "name:type = value" line per field, a rule.
    std::string dumpText() const;
    // Writes dumpText() as one debug log entry.
    void dump() const;

protected:
    static Field field(const char* name, std::uint32_t v);
    static Field field(const char* name, std::int32_t v);
    static Field field(const char* name, double v);
    static Field field(const char* name, bool v);
    static Field field(const char* name, const Text& v);
    static Field listField(const char* name, std::size_t count);
    static Field recordField(const char* name, const char* type, const std::string& text, bool present);
};

}  // namespace velmar
