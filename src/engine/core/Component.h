#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

/// Base of every behaviour attached to a GameObject. The engine calls the hooks in this order:
/// Awake and OnEnable when the component is added to an active object (or when its object first
/// becomes active), Start once before its first Update, then every frame Update and LateUpdate,
/// FixedUpdate on each fixed step, OnDisable when it or its object is deactivated, OnDestroy when
/// destroyed (at the end of the frame in which Destroy was called).
class Component {
public:
    Component() : life_(std::make_shared<const bool>(true)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    /// Whether this component's own switch is on, whatever its object's state (a component
    /// that is enabled on an inactive object gets no hooks).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy: the component receives its frame hooks.
    bool isActiveAndEnabled() const { return enabled_ && !destroyed_ && objectActive_; }

    /// Writes the component's inspectable fields, named as in the code, for state dumps.
    /// Returns false (the default) when the component does not take part in dumps.
    virtual bool Inspect(nlohmann::json& out) const;
    /// Name used for this component in dumps; defaults to the demangled class name.
    virtual std::string TypeName() const;

    const LifeToken& lifeToken() const { return life_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

public:
    /// Physics contact hooks; `other` is the collider of the other object.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;

    /// The per-frame hooks a component type may do work in: the engine calls only those.
    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    static constexpr uint8_t kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;

    /// The frame hooks T declares itself or inherits from a class between it and Component.
    /// A hook that T only inherits from here is this class's no-op; one it cannot name from
    /// here (declared protected or private further down) counts as used.
    template <typename T>
    static constexpr uint8_t FrameHooksOf() {
        uint8_t hooks = 0;
        if (!requires {
                requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
            })
            hooks |= kFixedUpdateHook;
        if (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            hooks |= kUpdateHook;
        if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            hooks |= kLateUpdateHook;
        return hooks;
    }

    GameObject* gameObject_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool objectActive_ = false;  // its object's activeInHierarchy, kept up to date by the object
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool destroyRequested_ = false;  // Destroy called; hooks run at the end of the frame
    uint8_t frameHooks_ = kAllFrameHooks;
    size_t registryIndex_ = 0;
    uint32_t hookSlots_[3] = {0, 0, 0};  // its places in the engine's lists of its frame hooks
};

}  // namespace engine
