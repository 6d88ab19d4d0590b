/*
 * Forwards each building call to the SequenceTween behind the handle and returns the same handle
 * for chaining. The timeline is looked up anew on every call; when there is none, the call does
 * nothing. The timeline's bool results are dropped, so a refused item shows up in the log but not
 * to the caller.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTween.h"

namespace engine {

std::shared_ptr<SequenceTween> Sequence::timeline() const {
    // Only Tween::Sequence() makes these handles, always over a SequenceTween.
    return std::static_pointer_cast<SequenceTween>(Lock());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (const auto s = timeline()) s->Insert(s->end(), tween.Lock());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // lastStart() already includes the delay of the item added last.
    if (const auto s = timeline()) s->Insert(s->lastStart(), tween.Lock());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (const auto s = timeline()) s->Insert(atSeconds, tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto s = timeline()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto s = timeline()) s->InsertCallback(s->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (const auto s = timeline()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
