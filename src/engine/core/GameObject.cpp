/*
 * Keeps a tree of objects in step when one of them is switched, reparented, given a component or
 * marked for removal. Changes to the active state end in RefreshActivation, which recomputes it
 * from the parent and delivers the pending hooks, then goes down through RefreshChildren.
 * Destruction has two stages: a subtree is marked at once, and the engine is asked to free it
 * later.
 */
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// Handles look only at whether the life_ token has expired, not at the bool in it. It outlives the
// destructor's body, so a handle to this object still resolves while its components are being
// destroyed.
GameObject::GameObject(std::string name)
    : name_(std::move(name)), transform_(*this), life_(std::make_shared<const bool>(true)) {}

GameObject::~GameObject() {
    // A marked object has already told its watcher in MarkDestroying, so this covers only one
    // freed without the mark.
    if (watcher_ && !destroying_) watcher_->OnObjectDestroying(*this, watchKey_);
    // Components go first, so their destructors may still look at the object.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->MarkDestroying();
    Engine::Get().RequestDestroy();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // GetComponent tests destroyed_, not this flag, so it can still return the component after the
    // request.
    component->destroyRequested_ = true;
    Engine::Get().RequestDestroy();
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the root first, so passing a nested child moves its whole tree.
    GameObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    root->MoveToScene(&Engine::Get().persistentScene());
}

void GameObject::MarkDestroying() {
    // A child may have been destroyed before its parent; this keeps its watcher from being told
    // twice, while the walk below still runs.
    const bool first = !destroying_;
    destroying_ = true;
    if (first && watcher_) watcher_->OnObjectDestroying(*this, watchKey_);
    for (Transform* child : transform_.children()) child->gameObject().MarkDestroying();
}

std::string GameObject::Path() const {
    const GameObject* parent = parentObject();
    return parent ? parent->Path() + "/" + name_ : name_;
}

GameObject* GameObject::parentObject() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (watcher_) watcher_->OnActiveSelfChanged(*this, watchKey_);
    RefreshActivation();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parentObject()) return;
    // A cycle would leave the parent walks, such as the one in Path, without an end.
    if (parent && parent->transform_.IsChildOf(transform_)) {
        spdlog::warn("SetParent: '{}' cannot become a child of its own descendant '{}'", name_,
                     parent->name_);
        return;
    }
    // Read before Attach changes the parent it is derived from. Only the position is restored, not
    // rotation or scale.
    const Vec3 world = transform_.position();
    transform_.Attach(parent ? &parent->transform_ : nullptr);
    if (worldPositionStays) transform_.SetPosition(world);
    // An object detached to the root stays in its current scene.
    Scene* target = parent ? parent->scene_ : scene_;
    if (target != scene_) MoveToScene(target);
    RefreshActivation();
}

void GameObject::MoveToScene(Scene* target) {
    if (!target || target == scene_) return;
    if (scene_) {
        auto owned = scene_->Release(this);
        if (owned) target->Adopt(std::move(owned));
    }
    // Scenes own objects one by one, so each descendant has to be handed over as well.
    for (Transform* child : transform_.children()) child->gameObject().MoveToScene(target);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    Engine::Get().Register(raw);
    // On an active object, Awake and OnEnable therefore run before AddComponent returns.
    if (!destroying_) RefreshActivation();
}

void GameObject::RefreshActivation() {
    const GameObject* parent = parentObject();
    const bool wasActive = activeInHierarchy_;
    // Reads the parent's stored result, so parents must be refreshed before children. With
    // activeSelf_ true under an inactive parent, the result is false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->activeInHierarchy_);
    const bool active = activeInHierarchy_ && !destroying_;
    Engine& engine = Engine::Get();
    // Updates the flags of all components before any hook runs, so a hook that looks at a sibling
    // finds the new state.
    for (const auto& c : components_) {
        c->objectActive_ = activeInHierarchy_;
        engine.NoteActivity(*c);
    }
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer survives growth of components_, since reallocation moves the owning
        // pointers and not the components.
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (active && !c->awoken_) {
            // Set before the call, so a refresh started from inside Awake doesn't run it a second
            // time.
            c->awoken_ = true;
            c->Awake();
        }
        if (c->destroyed_) continue;
        const bool shouldBeEnabled = active && c->enabled_;
        // enableCalled_ records the last hook delivered, so a refresh that changes nothing calls
        // neither OnEnable nor OnDisable.
        if (shouldBeEnabled && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        } else if (!shouldBeEnabled && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    // Below an object that was and stays inactive everything was and stays inactive, its hooks
    // already delivered (a pooled bullet's hidden look, shown and hidden with the bullet).
    if (!wasActive && !activeInHierarchy_) return;
    RefreshChildren();
}

void GameObject::RefreshChildren() {
    // The hooks run below may reparent: the children are walked as they are now, from a copy
    // kept on the stack (pooled objects have a few children and are shown and hidden often).
    constexpr size_t kKeptOnStack = 16;
    const std::vector<Transform*>& children = transform_.children();
    const size_t count = children.size();
    if (count == 0) return;
    // With 16 children the stack array is enough; a 17th makes the copy go to the heap.
    if (count > kKeptOnStack) {
        const std::vector<Transform*> copy = children;
        for (Transform* child : copy) child->gameObject().RefreshActivation();
        return;
    }
    std::array<Transform*, kKeptOnStack> copy;
    std::copy(children.begin(), children.end(), copy.begin());
    // Stops at count, because the array slots beyond it are uninitialised.
    for (size_t i = 0; i < count; ++i) copy[i]->gameObject().RefreshActivation();
}

}  // namespace engine
