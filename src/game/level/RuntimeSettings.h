#pragma once

namespace game {

/// What the stored settings are bound to at process start (GameMasterInit::RuntimeInit): the
/// music and sound volumes, the haptics switch and the advert-removal flag. The game's audio
/// and the ads facade read them here until they keep their own copies.
class RuntimeSettings {
public:
    static float musicVolume() { return musicVolume_; }
    static float soundVolume() { return soundVolume_; }
    static bool vibration() { return vibration_; }
    /// Interstitial adverts are switched off (DataMaster.adInterSkip).
    static bool adInterSkip() { return adInterSkip_; }

    static void SetMusicVolume(float v) { musicVolume_ = v; }
    static void SetSoundVolume(float v) { soundVolume_ = v; }
    static void SetVibration(bool on) { vibration_ = on; }
    static void SetAdInterSkip(bool on) { adInterSkip_ = on; }

private:
    static inline float musicVolume_ = 1.0f;
    static inline float soundVolume_ = 1.0f;
    static inline bool vibration_ = true;
    static inline bool adInterSkip_ = false;
};

}  // namespace game
