/*
 * Builds tween nodes and hands them to the TweenSystem, which returns the handle the caller
 * configures. Value and transform tweens go through ScheduleValue and then Schedule, delayed calls
 * go straight to Schedule, and sequences are added directly because their length comes from their
 * items. Creation asks for TweenSystem::Current(), while the kill and query functions use Find();
 * without a system the former give an empty handle and the latter 0 or false.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TimerTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Zero, negative, NaN and infinite durations all become 0, so a node never gets an unusable length
// from here: -1 and infinity give 0, 0.3f stays about 0.3.
double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

TweenHandle Schedule(std::shared_ptr<TweenNode> node, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) return {};
    // Set before Add, because the node is moved away on the next line.
    node->duration = Seconds(duration);
    return system->Add(std::move(node));
}

template <typename T>
TweenHandle ScheduleValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float duration, bool unitRange = false) {
    // Checked before a node is made, so a tween that could not write its value is never scheduled;
    // the caller gets an empty handle and one log line.
    if (!setter) {
        spdlog::error("Tween: a value tween needs a setter");
        return {};
    }
    return Schedule(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, unitRange),
        duration);
}

}  // namespace

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
    // T is deduced from the std::function arguments, so the To overloads share this one path and
    // differ only in the value type.
    return ScheduleValue(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                      float duration) {
    return ScheduleValue(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                      float duration) {
    return ScheduleValue(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration) {
    return ScheduleValue(std::move(getter), std::move(setter), end, duration);
}

// The transform tweens capture the transform itself: the target check before every render keeps
// them from touching it after its object died.

TweenHandle Tween::Move(Transform& transform, Vec3 end, float duration) {
    // The closures outlive this call and hold a bare pointer that does not own the transform,
    // which is why SetTarget(t) must follow. ScheduleValue needs its type spelled out here, since
    // T cannot be deduced from a lambda.
    Transform* t = &transform;
    return ScheduleValue<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); },
                               end, duration)
        .SetTarget(t);
}

TweenHandle Tween::MoveLocal(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return ScheduleValue<Vec3>([t] { return t->localPosition(); },
                               [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration)
        .SetTarget(t);
}

TweenHandle Tween::Scale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return ScheduleValue<Vec3>([t] { return t->localScale(); },
                               [t](Vec3 v) { t->SetLocalScale(v); }, end, duration)
        .SetTarget(t);
}

TweenHandle Tween::Scale(Transform& transform, float end, float duration) {
    // One factor for all three axes, z included: 2 becomes {2, 2, 2}.
    return Scale(transform, Vec3{end, end, end}, duration);
}

TweenHandle Tween::Rotate(Transform& transform, float endDegrees, float duration) {
    Transform* t = &transform;
    return ScheduleValue<float>([t] { return t->localRotation(); },
                                [t](float v) { t->SetLocalRotation(v); }, endDegrees, duration)
        .SetTarget(t);
}

TweenHandle Tween::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                        float endAlpha, float duration) {
    // Differs from the float To only in the final true, the unitRange flag handed on to
    // ValueTween; Fill does the same.
    return ScheduleValue(std::move(getAlpha), std::move(setAlpha), endAlpha, duration, true);
}

TweenHandle Tween::Fill(std::function<float()> getAmount, std::function<void(float)> setAmount,
                        float endAmount, float duration) {
    return ScheduleValue(std::move(getAmount), std::move(setAmount), endAmount, duration, true);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    // The delay is the duration of a tween that draws nothing, and TimerTween fires the callback
    // at the loop's end. A negative delay is treated as 0 by Seconds.
    return Schedule(std::make_shared<TimerTween>(std::move(callback)), seconds).SetUpdate(realTime);
}

engine::Sequence Tween::Sequence() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) return {};
    auto node = std::make_shared<SequenceTween>();
    node->ease = Ease::Linear;
    // The handle from Add is rewrapped as a Sequence, whose timeline() casts the node to
    // SequenceTween without a check, so no other node type may be passed here. The engine:: prefix
    // is needed because plain Sequence names this function inside Tween.
    return engine::Sequence{system->Add(std::move(node)).node_};
}

int Tween::Kill(TweenTarget target, bool complete) {
    // Returns the system's count, or 0 when there is no system and so nothing to kill.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Kill(target, complete) : 0;
}

int Tween::Kill(std::string_view id, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Kill(id, complete) : 0;
}

int Tween::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillAll(complete) : 0;
}

bool Tween::IsTweening(TweenTarget target) {
    TweenSystem* system = TweenSystem::Find();
    return system && system->IsTweening(target);
}

int Tween::ActiveCount() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->activeCount() : 0;
}

}  // namespace engine
