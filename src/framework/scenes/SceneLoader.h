#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "framework/scenes/ClipAnimator.h"
#include "framework/scenes/StateMachine.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

/// Loads a scene by build index behind an animated full-screen transition: fade in while the
/// scene loads in the background, let it activate, fade out. Lives on the transition template's
/// copy, which SceneLoaderHelper makes once and keeps across scene changes.
///
/// Timings come from BFactory (defaults: fade-in 0.2 s, load 0.1 s, fade-out 0.2 s) and run on
/// real time: the new scene may activate fade-in + load seconds after Load, and the transition
/// hides itself fade-out seconds after the load completed. A Load while a transition runs is
/// ignored. The object is hidden while idle; its state machine advances only while it is shown.
class SceneLoader : public MonoCached {
public:
    enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };

    static constexpr const char* s_fadeIn = "FadeIn";
    static constexpr const char* s_fadeOut = "FadeOut";

    /// Finds the animator among its children, derives the clip speeds and builds the states.
    void Construct();
    /// Starts a transition to the scene at `sceneIndex`, unless one is running.
    void Load(int sceneIndex);
    /// Load with the active scene's build index.
    void Reload();

    State state() const;
    int sceneIndex() const { return _sceneIndex; }
    float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
    float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Durations {
        float fadeIn, load, fadeOut;
    };
    static Durations CurrentDurations();

    void BeginFadeIn();
    void WatchLoad();
    void BeginFadeOut();
    void ReplaceTimer(float seconds, std::function<void()> onFire);
    void PlayClip(const char* name, float speed);

    float _fadeInAnimSpeed = 1.0f;
    float _fadeOutAnimSpeed = 1.0f;
    int _sceneIndex = 0;
    std::shared_ptr<engine::AsyncOperation> _sceneAsync;
    engine::Handle<ClipAnimator> _animator;
    StateMachine<State> _stateMachine;
    engine::TweenHandle _tween;
};

/// "Idle", "FadeIn", "Loading", "FadeOut".
const char* ToString(SceneLoader::State state);

}  // namespace framework
