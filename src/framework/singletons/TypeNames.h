#pragma once

#include <string>
#include <typeinfo>

namespace framework {

/// Namespace-qualified name of a type in the dotted form the game's files and assets are named
/// with: each namespace capitalised, joined by '.' (game::FactoryConfig -> "Game.FactoryConfig").
/// A type may set its own with `static constexpr const char* kFullTypeName`.
std::string DottedTypeName(const std::type_info& type);
/// The type's own name without namespaces (game::FactoryConfig -> "FactoryConfig").
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeName() {
    if constexpr (requires { T::kFullTypeName; })
        return std::string(T::kFullTypeName);
    else
        return DottedTypeName(typeid(T));
}

template <typename T>
std::string ShortTypeName() {
    if constexpr (requires { T::kFullTypeName; }) {
        const std::string full(T::kFullTypeName);
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    } else {
        return ShortTypeName(typeid(T));
    }
}

}  // namespace framework
