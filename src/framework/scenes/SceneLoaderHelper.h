#pragma once

namespace framework {

class SceneLoader;

/// Reaches the one SceneLoader: on first use it makes a copy of BFactory's transition template,
/// constructs its loader and keeps it across scene changes, then forwards the call. Without a
/// template there is no loader: the call is logged and changes nothing. One loader per running
/// engine.
class SceneLoaderHelper {
public:
    static void Load(int sceneIndex);
    static void Reload();
    /// The loader made so far, or null.
    static SceneLoader* instance();

private:
    static SceneLoader* EnsureLoader();
};

}  // namespace framework
