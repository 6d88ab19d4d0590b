#pragma once

#include "framework/lifecycle/BValue.h"

namespace framework {

/// What a configured clip is: music follows the music volume, everything else the sound volume.
enum class AudioType { Sound = 0, Music = 1 };

/// The framework's audio service: the two volumes every player follows. They are observable
/// values kept for the process (the game binds the stored settings to them at start-up, and a
/// player subscribes to both so a change reaches playing sounds at once). 1 is full volume, 0
/// silent.
class AudioManager {
public:
    static BValue<float>& volumeMusic();
    static BValue<float>& volumeSound();

    /// The volume a player of `type` plays at: `volumeScale` times that type's volume. A player
    /// is muted when this is 0 or less.
    static float VolumeOf(AudioType type, float volumeScale = 1.0f);
};

}  // namespace framework
