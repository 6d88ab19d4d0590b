/*
 * Builds the small child objects that carry shapes and labels, and works out the colours, bar
 * sizes and zoom figures the world views draw with. Shape and Label both go through Node, so every
 * part is parented and placed before its renderer is added. Show and SetText compare before they
 * write, which makes them cheap to call each frame. The only state kept between calls is the
 * camera scale cached in PixelsPerUnit, which Readable depends on.
 */
#include "game/ui/ViewKit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"

namespace game {

namespace {

/// The main camera's scale, looked up once per frame (the look-up walks every component).
struct PixelsPerUnitCache {
    // Compared for identity and never dereferenced, so a pointer to an engine that is gone does no
    // harm here. It is part of the key because a second engine can reach the same frame numbers.
    const engine::Engine* engine = nullptr;
    int64_t frame = -1;
    float value = 0.0f;
};

}  // namespace

engine::GameObject& ViewKit::Node(engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 local) {
    engine::GameObject& node = engine::GameObject::Create(name, &parent);
    node.transform().SetLocalPosition({local, 0.0f});
    return node;
}

engine::ShapeRenderer& ViewKit::Shape(engine::GameObject& parent, const std::string& name,
                                      engine::ShapeKind kind, engine::Vec2 size,
                                      engine::Color color, int layer, engine::Vec2 local) {
    auto& shape = Node(parent, name, local).AddComponent<engine::ShapeRenderer>(kind, size, color);
    shape.SetSortingOrder(layer);
    return shape;
}

engine::TextRenderer& ViewKit::Label(engine::GameObject& parent, const std::string& name,
                                     std::string text, float height, engine::Color color, int layer,
                                     engine::Vec2 local) {
    auto& label = Node(parent, name, local)
                      .AddComponent<engine::TextRenderer>(std::move(text), height, color);
    label.SetSortingOrder(layer);
    label.SetRichText(false);
    return label;
}

void ViewKit::Show(engine::GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

void ViewKit::SetText(engine::TextRenderer& label, std::string_view text) {
    // The std::string is built only once a difference is found.
    if (label.text() != text) label.SetText(std::string(text));
}

void ViewKit::SetBarFill(engine::ShapeRenderer& fill, float width, float height, float amount) {
    // A NaN would pass straight through std::clamp, so non-finite amounts are replaced first.
    // Infinity therefore empties the bar instead of filling it.
    const float share = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    fill.SetSize({width * share, height});
    engine::Transform& t = fill.transform();
    const engine::Vec3 at = t.localPosition();
    // Moves the centre left by half of the missing width, so the left end stays at -width/2. With
    // width 2 and amount 0.25 the fill is 0.5 wide and centred at -0.75, covering -1 to -0.5. The
    // x position is overwritten, so the bar must be centred on its parent's x = 0.
    t.SetLocalPosition({-width * 0.5f * (1.0f - share), at.y, at.z});
}

engine::Color ViewKit::HealthColor(float share) {
    // Both limits are strict: a share of exactly 0.6 is already kHurt, and exactly 0.3 is
    // kCritical.
    if (share > 0.6f) return kHealthy;
    if (share > 0.3f) return kHurt;
    return kCritical;
}

float ViewKit::PixelsPerUnit() {
    static PixelsPerUnitCache cache;
    if (!engine::Engine::HasInstance()) return 0.0f;
    engine::Engine& engine = engine::Engine::Get();
    const int64_t frame = engine.time().frameCount();
    // A missing camera is cached as 0 too, so a camera or zoom that changes after the first call
    // of a frame counts from the next frame.
    if (cache.engine != &engine || cache.frame != frame) {
        const engine::Camera* camera = engine::Camera::main();
        cache = {&engine, frame, camera ? camera->pixelsPerUnit() : 0.0f};
    }
    return cache.value;
}

// At 80 pixels per unit a height of 0.2 gives 16 pixels and passes, while 0.15 gives 12 and fails.
// A scale of 0 makes every label unreadable.
bool ViewKit::Readable(float height) { return height * PixelsPerUnit() >= kReadablePixels; }

engine::Color ViewKit::Shade(engine::Color color, float factor) {
    auto channel = [factor](float c) { return std::clamp(c * factor, 0.0f, 1.0f); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

engine::Color ViewKit::NameColor(std::string_view name) {
    // FNV-1a of the name picks a hue; saturation and value stay in a friendly band.
    uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, so the hash does not depend on
    // whether char is signed. The unsigned multiplication wraps by design.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hue in sixths of the colour circle, from 0 up to but not including 6; the whole part selects
    // the case below. A remainder of 90 gives 1.5, so case 1 with x = c / 2, and the result is
    // about (0.65, 0.9, 0.41).
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float s = 0.55f, v = 0.9f;
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    // Lifts all channels equally so that the largest equals v.
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

engine::Color ViewKit::SkinColor(const engine::SkeletonBehaviour* skeleton, std::string_view slot,
                                 engine::Color fallback) {
    if (!skeleton) return fallback;
    const engine::SkinPart* part = skeleton->skin().Find(slot);
    return part ? part->color : fallback;
}

bool ViewKit::TrackProgress(const engine::SkeletonBehaviour* skeleton, int track, std::string* name,
                            float* progress) {
    if (!skeleton) return false;
    const engine::TrackEntry* entry = skeleton->state().Current(track);
    // An entry whose time is still negative counts as nothing playing. On every false return the
    // outputs are left untouched.
    if (!entry || entry->trackTime < 0.0) return false;
    if (name) *name = entry->animation;
    if (progress) {
        // An animation without length is divided by 1, which avoids a division by zero.
        const float duration = entry->duration > 0.0f ? entry->duration : 1.0f;
        *progress = std::clamp(entry->animationTime() / duration, 0.0f, 1.0f);
    }
    return true;
}

}  // namespace game
