/*
 * Links transforms into a tree and works out their world mapping on demand. A change marks the
 * subtree stale, and the next read of a world value recomposes the node after its ancestors. The
 * local rotation is held either as degrees or as a cosine and sine pair still to be converted,
 * depending on which setter ran last. Attach and Detach keep parent_ and the parent's children_ in
 * step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Walks down one name per pass and takes the first child that matches, without backtracking: of
// two siblings with the same name, the later one is not searched. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::MarkStale() {
    // Stopping here relies on a fresh node having no stale ancestor. Recompose keeps that rule by
    // bringing the parent up to date first.
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) child->MarkStale();
}

void Transform::SetLocalUp(Vec2 up) {
    // Callers mostly pass unit vectors already: normalise only what is clearly not one.
    const float squared = Vec2::Dot(up, up);
    if (std::fabs(squared - 1.0f) > 1e-6f) {
        const float length = std::sqrt(squared);
        // A zero or infinite length gives no direction, so the current rotation stays.
        if (!(length > 0.0f) || !std::isfinite(length)) return;
        up = up / length;
    }
    // The up axis turned by a: (-sin a, cos a).
    const Vec2 turn{up.y, -up.x};
    // turn_ is compared only while it is pending, since SetLocalRotation leaves an outdated pair
    // behind.
    if (turnPending_ && turn == turn_) return;
    turn_ = turn;
    turnPending_ = true;
    MarkStale();
}

void Transform::SettleTurn() const {
    // The heading of the up axis less a quarter turn, as the angle of a direction is written
    // elsewhere (so (1, 0) reads -90 and (-1, -0.1) reads about -264).
    localRotation_ = std::atan2(turn_.x, -turn_.y) / kDegToRad - 90.0f;
    turnPending_ = false;
}

const Transform::World& Transform::Recompose() const {
    float c = 1.0f, s = 0.0f;
    if (turnPending_) {
        c = turn_.x;
        s = turn_.y;
    } else if (localRotation_ != 0.0f) {
        const float r = localRotation_ * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    // This transform's own mapping: scale, then rotate, then move.
    World local;
    local.xx = c * localScale_.x;
    local.xy = -s * localScale_.y;
    local.yx = s * localScale_.x;
    local.yy = c * localScale_.y;
    local.zz = localScale_.z;
    local.t = localPosition_;
    // This settles a pending turn, after c and s were taken straight from turn_ without
    // trigonometry.
    local.rotation = localRotation();
    local.scale = localScale_;
    if (!parent_) {
        world_ = local;
    } else {
        // Recurses up the chain until it meets an ancestor that is not stale.
        const World& p = parent_->world();
        world_.xx = p.xx * local.xx + p.xy * local.yx;
        world_.xy = p.xx * local.xy + p.xy * local.yy;
        world_.yx = p.yx * local.xx + p.yy * local.yx;
        world_.yy = p.yx * local.xy + p.yy * local.yy;
        world_.zz = p.zz * local.zz;
        world_.t = {p.xx * local.t.x + p.xy * local.t.y + p.t.x,
                    p.yx * local.t.x + p.yy * local.t.y + p.t.y, p.zz * local.t.z + p.t.z};
        // Degrees add without wrapping: 300 under a parent at 100 reads 400.
        world_.rotation = p.rotation + local.rotation;
        world_.scale = p.scale.Scale(localScale_);
    }
    world_.translationOnly = world_.xx == 1.0f && world_.xy == 0.0f && world_.yx == 0.0f &&
                             world_.yy == 1.0f && world_.zz == 1.0f;
    stale_ = false;
    ++worldVersion_;  // every change marks this transform stale first
    return world_;
}

Vec3 Transform::InverseThroughLinear(Vec3 world) const {
    const World& w = this->world();
    const float det = w.xx * w.yy - w.xy * w.yx;
    if (det == 0.0f || w.zz == 0.0f) {
        // A zero scale somewhere up the chain: undo level by level, a flattened axis maps to 0.
        Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
        // Undoes the steps of Recompose in reverse: move, then rotation, then scale.
        p = Rotate(p - localPosition_, -localRotation());
        auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
        return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
    }
    const Vec3 d = world - w.t;
    // Inverse of the 2x2 part. With a plain scale of 2, det is 4 and d.x = 6 maps to 2 * 6 / 4 =
    // 3.
    return {(w.yy * d.x - w.xy * d.y) / det, (w.xx * d.y - w.yx * d.x) / det, d.z / w.zz};
}

float Transform::rotation() const {
    return parent_ ? world().rotation : localRotation();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? world().scale : localScale_;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::Attach(Transform* parent, int index) {
    // Leaving the old parent first keeps this transform out of two child lists. Under the same
    // parent, index therefore counts the siblings without it.
    Detach();
    parent_ = parent;
    MarkStale();
    if (!parent_) return;
    auto& sib = parent_->children_;
    if (index < 0 || index > static_cast<int>(sib.size())) sib.push_back(this);
    else sib.insert(sib.begin() + index, this);
}

// The local values are kept, so the world position can jump when the parent goes.
void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    MarkStale();
}

}  // namespace engine
