/*
 * Runs a scene change as a chain of states, each step leading to the next. Load shows the object
 * and enters FadeIn, which starts the background load with activation held back and sets a timer.
 * When that timer fires, Loading begins and activation is allowed; Update then polls the load
 * until it is done and enters FadeOut. A second timer returns to Idle and hides the object. Both
 * timers share one tween, so setting one cancels the other.
 */
#include "framework/scenes/SceneLoader.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/BFactory.h"
#include "framework/singletons/AssetSingleton.h"

namespace framework {
namespace {
constexpr float kShortestDuration = 0.001f;  // seconds; keeps clip speeds finite
}  // namespace

const char* ToString(SceneLoader::State state) {
    switch (state) {
        case SceneLoader::State::Idle:
            return "Idle";
        case SceneLoader::State::FadeIn:
            return "FadeIn";
        case SceneLoader::State::Loading:
            return "Loading";
        case SceneLoader::State::FadeOut:
            return "FadeOut";
    }
    // Reached only by a value outside the enum.
    return "?";
}

SceneLoader::Durations SceneLoader::CurrentDurations() {
    // Used when the asset cannot be read; the durations are copied out, so nothing refers to this
    // local after the return.
    const BFactory defaults;
    const BFactory* factory = AssetSingleton<BFactory>::instance();
    if (!factory) factory = &defaults;
    return {factory->_sceneTransitionFadeInDuration, factory->_sceneTransitionLoadDuration,
            factory->_sceneTransitionFadeOutDuration};
}

void SceneLoader::Construct() {
    const Durations d = CurrentDurations();
    _animator = gameObject().GetComponentInChildren<ClipAnimator>(true);
    if (ClipAnimator* animator = _animator.Get()) {
        for (const ClipAnimator::Clip& clip : animator->clips()) {
            // A clip of length 1 with a 0.2 s fade plays at speed 5; a zero duration counts as
            // 0.001 s and gives 1000.
            if (clip.name == s_fadeIn)
                _fadeInAnimSpeed = clip.length / std::max(d.fadeIn, kShortestDuration);
            if (clip.name == s_fadeOut)
                _fadeOutAnimSpeed = clip.length / std::max(d.fadeOut, kShortestDuration);
        }
    }
    _stateMachine.AddState(State::FadeIn, [this] { BeginFadeIn(); });
    _stateMachine.AddState(State::Loading, nullptr, [this] { WatchLoad(); });
    _stateMachine.AddState(State::FadeOut, [this] { BeginFadeOut(); });
    _stateMachine.AddState(State::Idle);
    _stateMachine.ChangeState(State::Idle);
}

// Before Construct the machine has no current state, which reads as Idle here; Load therefore asks
// the machine itself whether to construct.
SceneLoader::State SceneLoader::state() const {
    return _stateMachine.CurrentState().value_or(State::Idle);
}

void SceneLoader::Load(int sceneIndex) {
    if (state() != State::Idle) return;  // a transition is already running
    if (!_stateMachine.CurrentState()) Construct();
    gameObject().SetActive(true);
    _sceneIndex = sceneIndex;
    _stateMachine.ChangeState(State::FadeIn);
}

void SceneLoader::Reload() {
    Load(engine::Engine::Get().activeScene().buildIndex());
}

void SceneLoader::Start() {
    // The copy hides itself when it first starts, unless a transition began in its first frame.
    if (state() == State::Idle) gameObject().SetActive(false);
}

void SceneLoader::Update() {
    _stateMachine.Update();
}

void SceneLoader::OnDestroy() {
    // The pending callback captures `this`, so it must not fire once the object is gone.
    _tween.Kill();
}

void SceneLoader::BeginFadeIn() {
    engine::Engine& eng = engine::Engine::Get();
    // Drops the previous transition's operation, so an unknown index leaves this null and
    // WatchLoad moves straight on.
    _sceneAsync.reset();
    if (const auto name = eng.SceneNameAt(_sceneIndex)) _sceneAsync = eng.LoadSceneAsync(*name);
    if (_sceneAsync)
        _sceneAsync->SetAllowSceneActivation(false);
    else
        spdlog::error(
            "SceneLoader: no scene has build index {}; the transition plays without a load",
            _sceneIndex);
    PlayClip(s_fadeIn, _fadeInAnimSpeed);
    const Durations d = CurrentDurations();
    // With the default timings this fires after 0.2 + 0.1 = 0.3 s, however far the load has come;
    // WatchLoad waits for the rest.
    ReplaceTimer(d.fadeIn + d.load, [this] {
        _stateMachine.ChangeState(State::Loading);
        if (_sceneAsync) _sceneAsync->SetAllowSceneActivation(true);
    });
}

void SceneLoader::WatchLoad() {
    // Without a load (unknown index) there is nothing to wait for.
    if (!_sceneAsync || _sceneAsync->isDone()) _stateMachine.ChangeState(State::FadeOut);
}

void SceneLoader::BeginFadeOut() {
    PlayClip(s_fadeOut, _fadeOutAnimSpeed);
    ReplaceTimer(CurrentDurations().fadeOut, [this] {
        _stateMachine.ChangeState(State::Idle);
        gameObject().SetActive(false);
    });
}

void SceneLoader::ReplaceTimer(float seconds, std::function<void()> onFire) {
    _tween.Kill();
    _tween =
        engine::Tween::DelayedCall(seconds, std::move(onFire), /*realTime=*/true).SetTarget(this);
}

void SceneLoader::PlayClip(const char* name, float speed) {
    if (ClipAnimator* animator = _animator.Get()) animator->Play(name, speed);
}

}  // namespace framework
