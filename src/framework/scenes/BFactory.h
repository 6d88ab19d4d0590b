#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/singletons/Prefab.h"

namespace framework {

/// The framework's own tuning asset (an AssetSingleton at
/// "SingletonScriptableObjects/Framework.BFactory"): the scene transition's timings in seconds and
/// its template. The template is named by its path in the PrefabLibrary ("_sceneTransitionPrefab"
/// in the asset), or set directly by code.
struct BFactory {
    float _sceneTransitionFadeInDuration = 0.2f;
    float _sceneTransitionLoadDuration = 0.1f;
    float _sceneTransitionFadeOutDuration = 0.2f;
    /// Path of the transition template in the PrefabLibrary ("" = none).
    std::string _sceneTransitionPrefabPath;
    /// The template itself, when set by code; wins over the path.
    Prefab _sceneTransitionPrefab;

    /// The transition template, or null when none is set or registered.
    const Prefab* sceneTransitionPrefab() const;
};

/// Reads the timings and the template path; absent keys keep their defaults.
void from_json(const nlohmann::json& j, BFactory& factory);

}  // namespace framework
