/*
 * Turns calls on a handle into reads and writes on the TweenNode that holds the tween's state; the
 * handle itself has only a weak pointer. Queries, commands and setters first go through Lock, so
 * on an empty handle or a finished tween they fall through to a neutral result. Setters store into
 * the node, which uses the values as it advances and renders, while Kill and Complete let the node
 * fire its callbacks and change state.
 */
#include "engine/tween/TweenHandle.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

// Timing of a nested tween is fixed by its sequence once added.
bool TimingEditable(const TweenNode& node) {
    if (!node.nested()) return true;
    spdlog::warn("Tween: set delay and loops before adding a tween to a sequence");
    return false;
}

// The comparison is false for NaN too, so NaN gives 0 just as -0.5 does.
double Seconds(float seconds) {
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

// An unexpired pointer is not enough: a finished node stays in the system's list until the next
// sweep. The returned pointer also keeps the node alive while callbacks run.
std::shared_ptr<TweenNode> TweenHandle::Lock() const {
    auto node = node_.lock();
    return node && node->active() ? node : nullptr;
}

bool TweenHandle::IsActive() const {
    return Lock() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const auto node = Lock();
    return node && !node->paused;
}

float TweenHandle::Duration() const {
    const auto node = Lock();
    return node ? static_cast<float>(node->duration) : 0.0f;
}

// The node's Complete ignores nested tweens, so Kill(true) on one must take the plain Kill path to
// stop it.
void TweenHandle::Kill(bool complete) const {
    const auto node = Lock();
    if (!node) return;
    // Completing ends the tween (or, asked from inside its own callback, ends it right after).
    if (complete && !node->nested())
        node->Complete(true);
    else
        node->Kill();
}

void TweenHandle::Complete() const {
    if (const auto node = Lock()) node->Complete(false);
}

// Advance returns before adding to the clock while this is set, so a delay stands still too.
void TweenHandle::Pause() const {
    if (const auto node = Lock()) node->paused = true;
}

void TweenHandle::Play() const {
    if (const auto node = Lock()) node->paused = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (const auto node = Lock()) node->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (const auto node = Lock(); node && TimingEditable(*node)) node->delay = Seconds(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    // Goes through the node's SetLoops because a running tween's cached quiet bound must be reset
    // with the count. -5 becomes -1, 0 becomes 1.
    if (const auto node = Lock(); node && TimingEditable(*node))
        node->SetLoops(count < 0 ? -1 : std::max(1, count), type);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    if (const auto node = Lock()) node->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (const auto node = Lock()) node->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (const auto node = Lock()) node->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(TweenTarget target) {
    if (const auto node = Lock()) node->target = target;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (const auto node = Lock()) node->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (const auto node = Lock()) node->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (const auto node = Lock()) node->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (const auto node = Lock()) node->onComplete = std::move(callback);
    return *this;
}

// Replaces any earlier callback. The node is already inactive when this one runs, so setters
// called from it do nothing.
TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (const auto node = Lock()) node->onKill = std::move(callback);
    return *this;
}

}  // namespace engine
