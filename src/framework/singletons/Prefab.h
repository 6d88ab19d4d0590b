#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {
class GameObject;
}

namespace framework {

/// An authored template of scene objects: a named builder that makes a fresh copy with its own
/// local layout (position, scale, children, components) under a given parent. Copies made from
/// one template are independent objects. Cheap to copy.
class Prefab {
public:
    using Builder = std::function<engine::GameObject&(engine::GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    bool valid() const { return static_cast<bool>(build_); }
    explicit operator bool() const { return valid(); }
    const std::string& name() const { return name_; }

    /// A new copy under `parent` (a root object of the active scene when null); null when the
    /// template is empty.
    engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const {
        return build_ ? &build_(parent) : nullptr;
    }

private:
    std::string name_;
    Builder build_;
};

}  // namespace framework
