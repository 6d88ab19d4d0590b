#pragma once

namespace engine {

class Scene;

/// A service that the engine steps with the frame: physics, navigation, tweens, input, audio,
/// rendering, HTTP polling. Systems are owned by the Engine and called in the order they were
/// added, at fixed points of every frame (see Engine::Step).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// True for a system that draws frames (the RenderSystem). An engine with none runs headless:
    /// presentation components may skip their per-frame work (see Engine::drawing).
    virtual bool Draws() const { return false; }

    /// Start of the frame, before any component hook (input polling, HTTP polling).
    virtual void OnFrameBegin() {}
    /// After the components' FixedUpdate on each fixed step (physics, navigation).
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    /// After the components' Update (tweens and timers).
    virtual void OnUpdate() {}
    /// After the components' LateUpdate.
    virtual void OnLateUpdate() {}
    /// Drawing, after all simulation of the frame.
    virtual void OnRender() {}
    /// After destroyed objects were removed and scene changes applied.
    virtual void OnFrameEnd() {}
    /// A scene was built and became active.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    /// A scene is about to be torn down (its objects still exist).
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

}  // namespace engine
