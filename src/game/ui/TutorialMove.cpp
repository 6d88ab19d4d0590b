/*
 * Spaces footprint objects evenly along a polyline and plays them as a looping walk. Lay replaces
 * the prints for a new path, Show restarts or stops the clock, and Update turns the elapsed time
 * into a count of lit prints that LightFirst applies. Prints are reached through handles, so one
 * that was destroyed elsewhere is skipped.
 */
#include "game/ui/TutorialMove.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/TutorialView.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.2957795f;

}  // namespace

void TutorialMove::Lay(const std::vector<engine::Vec2>& path) {
    Show(false);
    for (const auto& handle : _renderers)
        if (engine::GameObject* print = handle.Get()) engine::GameObject::Destroy(print);
    _renderers.clear();

    float nextAt = kFirstPrint;  // distance along the path of the next print
    // Length of the segments already finished. Since nextAt is not reset at a corner, spacing
    // carries across it: on two segments of 1.0 the prints fall at 0.6, then at 1.2 (t = 0.2 of
    // the second segment) and 1.8 (t = 0.8).
    float walked = 0.0f;
    bool left = true;
    for (size_t i = 1; i < path.size() && _renderers.size() < kMaxPrints; ++i) {
        const engine::Vec2 from = path[i - 1];
        const engine::Vec2 delta = path[i] - from;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // A repeated point has no direction and would make t divide by zero.
        if (length <= 0.0f) continue;
        const float heading = std::atan2(delta.y, delta.x) * kRadiansToDegrees;
        while (nextAt <= walked + length && _renderers.size() < kMaxPrints) {
            const float t = (nextAt - walked) / length;
            engine::GameObject& print = engine::GameObject::Create(
                "Footprint_" + std::to_string(_renderers.size()), &gameObject());
            print.transform().SetPosition({from.x + delta.x * t, from.y + delta.y * t, 0.0f});
            print.transform().SetLocalRotation(heading);
            TutorialView::DressFootprint(print, left);
            print.SetActive(false);
            _renderers.emplace_back(&print);
            left = !left;
            nextAt += kStride;
        }
        walked += length;
    }
}

void TutorialMove::Show(bool show) {
    shown_ = show;
    elapsed_ = 0.0f;
    LightFirst(show ? 1 : 0);
}

size_t TutorialMove::litCount() const {
    size_t lit = 0;
    for (const auto& handle : _renderers)
        if (const engine::GameObject* print = handle.Get(); print && print->activeSelf()) ++lit;
    return lit;
}

void TutorialMove::Update() {
    if (!shown_ || _renderers.empty()) return;
    // One walk: a print every kStepSeconds, then kRestSeconds after the last one's step.
    const float walk = kStepSeconds * static_cast<float>(_renderers.size()) + kRestSeconds;
    // The remainder is kept on wrapping, so a long frame does not shift the rhythm.
    elapsed_ = std::fmod(elapsed_ + engine::Engine::Get().time().deltaTime(), walk);
    // The +1 lights the first print at time 0; at 0.31 s three are lit. During the rest the count
    // runs past the last print, hence the min below.
    const auto steps = static_cast<size_t>(elapsed_ / kStepSeconds) + 1;
    LightFirst(std::min(steps, _renderers.size()));
}

void TutorialMove::LightFirst(size_t count) {
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (engine::GameObject* print = _renderers[i].Get();
            print && print->activeSelf() != (i < count))
            print->SetActive(i < count);
}

}  // namespace game
