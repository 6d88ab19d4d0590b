#include "game/ui/TutorialMove.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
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
    float walked = 0.0f;
    bool left = true;
    for (size_t i = 1; i < path.size() && _renderers.size() < kMaxPrints; ++i) {
        const engine::Vec2 from = path[i - 1];
        const engine::Vec2 delta = path[i] - from;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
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
    step_.Kill();
    HideAll();
    shown_ = show;
    if (show && !_renderers.empty()) Light(0);
}

size_t TutorialMove::litCount() const {
    size_t lit = 0;
    for (const auto& handle : _renderers)
        if (const engine::GameObject* print = handle.Get(); print && print->activeSelf()) ++lit;
    return lit;
}

void TutorialMove::Light(size_t index) {
    if (index >= _renderers.size()) return;
    if (engine::GameObject* print = _renderers[index].Get()) print->SetActive(true);
    const bool last = index + 1 == _renderers.size();
    engine::Handle<TutorialMove> self(this);
    step_ = engine::Tween::DelayedCall(last ? kStepSeconds + kRestSeconds : kStepSeconds,
                                       [self, index, last] {
                                           TutorialMove* move = self.Get();
                                           if (!move || !move->shown_) return;
                                           if (!last) {
                                               move->Light(index + 1);
                                               return;
                                           }
                                           move->HideAll();
                                           move->Light(0);
                                       })
                .SetTarget(this);
}

void TutorialMove::HideAll() {
    for (const auto& handle : _renderers)
        if (engine::GameObject* print = handle.Get()) print->SetActive(false);
}

void TutorialMove::OnDestroy() {
    step_.Kill();
}

}  // namespace game
