/*
 * Creates and tracks the single hub of the running engine and relays its pause and quit hooks to
 * subscribers. The hub is found through a slot stored as an engine extension, which Awake fills
 * and OnDestroy clears. A hub that finds the slot taken destroys its own object and never relays
 * anything.
 */
#include "framework/lifecycle/MonoCallback.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace framework {

/// The hub of one engine; lives and dies with that engine.
struct MonoCallback::EngineSlot {
    engine::Handle<MonoCallback> hub;
};

namespace {

// Swallows whatever the listener throws, after logging it, so the surrounding ForEach goes on to
// the next one.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("MonoCallback: a {} listener failed: {}", what, e.what());
    } catch (...) {
        spdlog::error("MonoCallback: a {} listener failed", what);
    }
}

}  // namespace

MonoCallback* MonoCallback::instance() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::Engine& eng = engine::Engine::Get();
    if (eng.tearingDown()) return nullptr;
    EngineSlot& slot = eng.Extension<EngineSlot>();
    // Checked before the quitting test, so an existing hub stays reachable during quit and only
    // the creation of a new one is refused.
    if (MonoCallback* hub = slot.hub.Get()) return hub;
    if (eng.application().isQuitting()) return nullptr;

    engine::GameObject& object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    MonoCallback& hub = object.AddComponent<MonoCallback>();  // Awake registers it
    return &hub;
}

bool MonoCallback::hasInstance() {
    if (!engine::Engine::HasInstance()) return false;
    engine::Engine& eng = engine::Engine::Get();
    return !eng.tearingDown() && eng.Extension<EngineSlot>().hub.Get() != nullptr;
}

void MonoCallback::Awake() {
    EngineSlot& slot = engine::Engine::Get().Extension<EngineSlot>();
    if (MonoCallback* existing = slot.hub.Get(); existing && existing != this) {
        spdlog::warn("MonoCallback: a second hub on '{}' removed; '{}' stays", gameObject().Path(),
                     existing->gameObject().Path());
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    slot.hub = this;
    // Marks the hub that owns the slot. A rejected duplicate leaves it false, which turns its
    // OnDestroy and both relays into no-ops.
    registered_ = true;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MonoCallback::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    EngineSlot& slot = engine::Engine::Get().Extension<EngineSlot>();
    // Clears the slot only while it still refers to this hub, so another hub's registration is
    // never wiped.
    if (slot.hub.Get() == this) slot.hub.Reset();
}

void MonoCallback::OnApplicationPause(bool paused) {
    if (!registered_) return;
    applicationOnPause.ForEach(
        [&](const auto& listener) { Guarded("pause", [&] { listener(paused); }); });
}

void MonoCallback::OnApplicationQuit() {
    if (!registered_) return;
    applicationOnQuit.ForEach([&](const auto& listener) { Guarded("quit", [&] { listener(); }); });
}

}  // namespace framework
