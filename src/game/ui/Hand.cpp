/*
 * Runs one endless scale tween from start to destruction; killing the old handle first prevents
 * two pulses stacking.
 */
#include "game/ui/Hand.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void Hand::Start() {
    pulse_.Kill();
    pulse_ = engine::Tween::Scale(transform(), kPulseScale, kPulseSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void Hand::OnDestroy() {
    pulse_.Kill();
}

}  // namespace game
