/*
 * Holds both volumes as function-local statics, created at 1 on first use; a scale of 0.5 at
 * volume 0.8 plays at 0.4.
 */
#include "framework/audio/AudioManager.h"

namespace framework {

BValue<float>& AudioManager::volumeMusic() {
    static BValue<float> volume(1.0f);
    return volume;
}

BValue<float>& AudioManager::volumeSound() {
    static BValue<float> volume(1.0f);
    return volume;
}

float AudioManager::VolumeOf(AudioType type, float volumeScale) {
    return volumeScale * (type == AudioType::Music ? volumeMusic() : volumeSound()).value();
}

}  // namespace framework
