#pragma once

namespace game {

/// What the stored settings are bound to at process start (GameMasterInit::RuntimeInit): the
/// music and sound volumes and the haptics switch. The game's audio reads them here until it
/// keeps its own copies.
class RuntimeSettings {
public:
    static float musicVolume() { return musicVolume_; }
    static float soundVolume() { return soundVolume_; }
    static bool vibration() { return vibration_; }

    static void SetMusicVolume(float v) { musicVolume_ = v; }
    static void SetSoundVolume(float v) { soundVolume_ = v; }
    static void SetVibration(bool on) { vibration_ = on; }

private:
    static inline float musicVolume_ = 1.0f;
    static inline float soundVolume_ = 1.0f;
    static inline bool vibration_ = true;
};

}  // namespace game
