#pragma once

#include <string>
#include <string_view>

#include "framework/singletons/Prefab.h"

namespace framework {

/// The templates that code loads by resource path ("UI/PopupSettings"), registered by the game
/// at start-up. One library per running engine.
class PrefabLibrary {
public:
    /// Registers (or replaces) the template at `path` for the current engine.
    static void Register(const std::string& path, Prefab prefab);
    /// The template at `path`; null (logged) when none is registered or no engine runs.
    static const Prefab* Load(std::string_view path);
};

}  // namespace framework
