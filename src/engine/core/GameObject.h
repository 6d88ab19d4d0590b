#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectWatcher.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A named object in a scene: a transform in the hierarchy, a tag, a layer, an active switch
/// and the components that give it behaviour. Objects are owned by their scene; create them with
/// GameObject::Create and remove them with GameObject::Destroy (which takes effect at the end of
/// the frame). Keep Handle<GameObject> rather than raw pointers across frames.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an active object in the active scene, under `parent` when given.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    /// Marks the object and its children for destruction at the end of this frame.
    static void Destroy(GameObject* object);
    /// Marks one component for destruction at the end of this frame.
    static void Destroy(Component* component);
    /// Moves a root object (with its children) into the scene kept across scene changes.
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    /// Slash-separated names from the root ("Canvas/Home/PlayBtn").
    std::string Path() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active (kept up to date on every change of either).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// True once Destroy has been called (the object still exists until the end of the frame).
    bool isDestroying() const { return destroying_; }

    /// Lets `watcher` follow this object's active switch and its destruction, calling back with
    /// `key`; null stops the watching. One watcher at a time: a new one replaces the old.
    void SetWatcher(ObjectWatcher* watcher, uint32_t key) {
        watcher_ = watcher;
        watchKey_ = key;
    }
    ObjectWatcher* watcher() const { return watcher_; }
    uint32_t watchKey() const { return watchKey_; }

    void SetParent(GameObject* parent, bool worldPositionStays = false);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->frameHooks_ = Component::FrameHooksOf<T>();
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (auto* t = GetComponent<T>()) return t;
        }
        for (Transform* child : transform_.children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            for (const auto& c : components_) {
                if (c->destroyed_) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject()) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;
    const LifeToken& lifeToken() const { return life_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    /// Delivers Awake/OnEnable/OnDisable to match the current active state, down the subtree.
    void RefreshActivation();
    /// RefreshActivation of each child.
    void RefreshChildren();
    void MarkDestroying();
    void MoveToScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    uint32_t watchKey_ = 0;
    ObjectWatcher* watcher_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

}  // namespace engine
