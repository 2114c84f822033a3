/*
 * Turns a record into log text: dumpText() walks the fields() of the concrete class, whose entries
 * come from the field helpers below.
 */
#include "model/vo/ValueObject.h"

#include "platform/core/Log.h"
#include "platform/io/Json.h"

namespace velmar {

namespace {
// Parentheses matter: with braces, 41 and '-' would become a string of two characters.
const std::string kRule(41, '-');
}

std::string ValueObject::dumpText() const {
    std::string s = toString() + " " + kRule + "\n";
    for (const auto& f : fields()) s += "\t" + f.name + ":" + f.type + " = " + f.value + "\n";
    s += kRule + "\n";
    return s;
}

void ValueObject::dump() const { vp::Logger(className()).debug("{}", dumpText()); }

// The overload is chosen by the member's declared type. A string literal would pick the bool
// overload, so pass a Text.
ValueObject::Field ValueObject::field(const char* name, std::uint32_t v) { return {name, "unsigned", std::to_string(v)}; }
ValueObject::Field ValueObject::field(const char* name, std::int32_t v) { return {name, "integer", std::to_string(v)}; }
ValueObject::Field ValueObject::field(const char* name, double v) { return {name, "real", vp::json::numberToText(v)}; }
ValueObject::Field ValueObject::field(const char* name, bool v) { return {name, "flag", v ? "true" : "false"}; }
// An absent text and the text "null" look alike in the dump.
ValueObject::Field ValueObject::field(const char* name, const Text& v) { return {name, "text", v ? *v : "null"}; }
ValueObject::Field ValueObject::listField(const char* name, std::size_t count) {
    return {name, "list", "[" + std::to_string(count) + " items]"};
}
ValueObject::Field ValueObject::recordField(const char* name, const char* type, const std::string& text, bool present) {
    return {name, type, present ? text : "null"};
}

}  // namespace velmar
