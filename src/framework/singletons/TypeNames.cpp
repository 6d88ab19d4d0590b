/*
 * Turns runtime type names into readable ones: the name is demangled, split at its top-level "::",
 * then joined with dots or cut down to its last segment.
 */
#include "framework/singletons/TypeNames.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

namespace framework {
namespace {

// Falls back to the raw type.name() when demangling fails. __cxa_demangle returns a malloc'd
// buffer, hence std::free as the deleter.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// Splits "a::b<c::d>::E" at the top-level "::" only.
std::vector<std::string> Segments(const std::string& name) {
    std::vector<std::string> parts;
    std::string current;
    // Nesting inside <> and (): "a::b<c::d>::E" gives "a", "b<c::d>", "E".
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '<' || ch == '(') ++depth;
        if (ch == '>' || ch == ')') --depth;
        if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            parts.push_back(current);
            current.clear();
            ++i;
            continue;
        }
        current += ch;
    }
    parts.push_back(current);
    return parts;
}

}  // namespace

std::string DottedTypeName(const std::type_info& type) {
    auto parts = Segments(Demangled(type));
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // The last segment keeps its case: a::b::c becomes "A.B.c".
        if (i + 1 < parts.size() && !part.empty())
            part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
        if (!out.empty()) out += '.';
        out += part;
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    // Segments pushes its final piece unconditionally, so back() has an element even for an empty
    // name.
    return Segments(Demangled(type)).back();
}

}  // namespace framework
