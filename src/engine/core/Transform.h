#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Position, rotation (degrees about z) and scale of a GameObject relative to its parent.
/// World values are composed through the parent chain when first asked for and kept until this
/// transform or one of its ancestors changes (a local change marks the whole subtree stale).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    /// Finds a descendant by a slash-separated path of names ("Panel/BtnPlay").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (p == localPosition_) return;  // the kept world values still hold
        localPosition_ = p;
        MarkStale();
    }
    float localRotation() const {
        if (turnPending_) SettleTurn();
        return localRotation_;
    }
    void SetLocalRotation(float degrees) {
        if (!turnPending_ && degrees == localRotation_) return;
        turnPending_ = false;
        localRotation_ = degrees;
        MarkStale();
    }
    /// Turns the local up axis (0, 1) onto `up` (any length but zero). The angle in degrees is
    /// worked out only once something reads it: what turns every frame (a homing bullet) pays for
    /// no trigonometry until it is drawn.
    void SetLocalUp(Vec2 up);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkStale();
    }

    /// World-space position.
    Vec3 position() const {
        return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    }
    void SetPosition(Vec3 world) {
        SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
    }
    /// World-space rotation in degrees.
    float rotation() const;
    /// Product of the scales up the chain.
    Vec3 lossyScale() const;
    /// Maps a point from this transform's local space to world space.
    Vec3 TransformPoint(Vec3 local) const {
        const World& w = world();
        return {w.xx * local.x + w.xy * local.y + w.t.x, w.yx * local.x + w.yy * local.y + w.t.y,
                w.zz * local.z + w.t.z};
    }
    /// Maps a world point into this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const {
        const World& w = this->world();
        // Most parents (pool roots, rooms, the world root) only move their children.
        if (w.translationOnly) return world - w.t;
        return InverseThroughLinear(world);
    }

    /// A number that changes whenever the world position, rotation or scale may have changed:
    /// by a local change here, a change of any ancestor or a new parent. Keep it with the world
    /// values read at the same time; while it reads the same, those values still hold.
    uint64_t worldVersion() const {
        world();
        return worldVersion_;
    }

    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Engine;
    void Attach(Transform* parent, int index = -1);
    void Detach();

    /// The local-to-world mapping: a 2x2 linear part on x/y, a scale on z and a translation.
    struct World {
        float xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f;  // world.x = xx*x + xy*y + t.x ...
        float zz = 1.0f;
        Vec3 t{};
        float rotation = 0.0f;  // degrees
        Vec3 scale = Vec3::One();
        bool translationOnly = true;  // the linear part is the identity
    };
    /// Marks this transform and every descendant stale (a stale node's subtree is all stale).
    void MarkStale();
    const World& world() const { return stale_ ? Recompose() : world_; }
    const World& Recompose() const;
    void SettleTurn() const;
    /// InverseTransformPoint through a rotation or scale.
    Vec3 InverseThroughLinear(Vec3 world) const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    mutable float localRotation_ = 0.0f;  // degrees; stale while turnPending_
    Vec2 turn_{1.0f, 0.0f};                // cos and sin of the rotation SetLocalUp asked for
    mutable bool turnPending_ = false;      // localRotation_ is still to be worked out from turn_
    Vec3 localScale_ = Vec3::One();
    mutable World world_{};
    mutable uint64_t worldVersion_ = 0;  // counts recompositions
    mutable bool stale_ = true;
};

}  // namespace engine
