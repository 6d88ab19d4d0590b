#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/lifecycle/CallbackList.h"

namespace framework {

/// The process's lifecycle relay: passes the engine's "app went to the background / came back"
/// and "app is quitting" hooks on to plain subscribers that are not scene objects themselves
/// (the player's stored records, for instance).
///
/// One hub exists per running engine, on its own object kept across scene changes. It is created
/// on demand by the first `instance()` call, which may come before the first scene is loaded,
/// and it goes away with its engine, so a new engine (every test makes one) starts with a fresh
/// hub and no subscribers. Once the engine is quitting no new hub is created.
///
/// A relay walks the subscribers as they were when it started (see CallbackList); a subscriber
/// that throws is logged and the others are still called, so one faulty listener cannot stop the
/// records from saving on quit. Main thread only.
class MonoCallback : public engine::Component {
public:
    /// Name of the object the hub lives on.
    static constexpr const char* kObjectName = "MonoCallback";

    /// The current engine's hub, created on demand; nullptr when no engine is running, while it
    /// is being torn down, or once it is quitting and no hub exists yet.
    static MonoCallback* instance();
    /// True when the current engine has a live hub (never creates one).
    static bool hasInstance();

    /// Called with true when the app goes to the background and false when it comes back.
    CallbackList<bool> applicationOnPause;
    /// Called once when the app quits (window closed, quit signal, Engine::Quit).
    CallbackList<> applicationOnQuit;

    std::string TypeName() const override { return "MonoCallback"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct EngineSlot;
    bool registered_ = false;
};

}  // namespace framework
