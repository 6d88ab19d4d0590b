#pragma once

#include <cstdint>

namespace framework::common {

/// Tells SingletonPrefab where its template is: `name` is the template's resource path (empty:
/// the class's own name) and `siblingIndex` its place among the canvas's children. A class
/// carries it as `static constexpr PrefabAttribute kPrefab{...}`.
struct PrefabAttribute {
    const char* name = "";
    int32_t siblingIndex = 0;
};

}  // namespace framework::common
