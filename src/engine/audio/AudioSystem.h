#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;
class AudioSource;
struct MixerLibrary;

/// Where the sound goes.
enum class AudioOutput {
    Auto,   ///< The system's audio device; SDL's dummy driver when none can be opened.
    Dummy,  ///< Always SDL's dummy driver (mixes and discards; for headless runs).
    None,   ///< No mixer at all; WAV clips are still decoded for their length.
};

struct AudioSettings {
    /// Folder that clip paths are relative to.
    std::filesystem::path assetsRoot = "assets";
    AudioOutput output = AudioOutput::Auto;
    int frequency = 44100;  ///< Hz
    int channels = 2;       ///< 1 mono, 2 stereo
    int chunkSize = 1024;   ///< sample frames per mixer buffer
    /// Mixer channels allocated at start; more are added when every one is in use.
    int initialChannels = 16;
};

/// The game's sound service: opens SDL_mixer, loads and caches clips, keeps the listener
/// position (the camera, set by the game each frame) and runs every playing sound.
///
/// Whether a sound is playing is decided by this system's own clock, not by the mixer: a
/// non-looping sound plays for its clip's length in unscaled time (the time scale does not
/// stretch sound) and a looping one until stopped. So players report the same states with a real
/// device, with SDL's dummy driver and with no audio output at all. The clock stands still while
/// the application is paused, as the mixer does.
///
/// Each sound holds one mixer channel from its start until it ends or is stopped; channels are
/// added (doubling) when all are in use and reused afterwards.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The mixer is open (on a real device or SDL's dummy driver).
    bool hasMixer() const { return mixerOpen_; }
    /// The mixer runs on SDL's dummy driver (nothing is heard).
    bool usingDummyDriver() const { return dummyDriver_; }
    const AudioSettings& settings() const { return settings_; }

    /// Loads a clip by its path under the assets folder ("audio/click.wav"; a path without an
    /// extension tries ".wav" then ".ogg"). Cached by path. A missing, unreadable or corrupt file
    /// (or a path leaving the assets folder) gives null and one log line naming the file.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);

    /// World position of the listener in the plane (the camera's).
    void SetListenerPosition(Vec2 position) { listener_ = position; }
    Vec2 listenerPosition() const { return listener_; }

    /// Overall volume 0..1 applied on top of every source (the game's sound setting).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    /// Mixer channels currently allocated, and how many are held by playing sounds.
    int channelCount() const { return static_cast<int>(channelBusy_.size()); }
    int busyChannelCount() const;

    void OnFrameBegin() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class AudioSource;

    struct Voice {
        Handle<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1.0f;
        double elapsed = 0.0;  // unscaled seconds since the start
    };

    /// Starts `clip` for `source`; returns false (logged) when it cannot.
    bool StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, bool oneShot,
                    float volumeScale);
    /// Stops the source's looping/main sound (oneShots=false) or all its sounds.
    void StopVoices(const AudioSource& source, bool includeOneShots);
    bool IsPlaying(const AudioSource& source) const;
    /// Pushes the current volume of every sound of `source` to the mixer.
    void RefreshVolumes(const AudioSource& source);

    void OpenMixer();
    bool TryOpenMixer(bool dummy);
    int AcquireChannel();
    void ReleaseVoice(Voice& voice);
    void ApplyVolume(const Voice& voice, const AudioSource& source) const;
    std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file, const std::string& path);

    AudioSettings settings_;
    const MixerLibrary* mix_ = nullptr;  // set when the mixer is first opened
    bool audioSubsystem_ = false;
    bool mixerOpen_ = false;
    bool dummyDriver_ = false;
    bool paused_ = false;
    int mixFrequency_ = 0;
    uint16_t mixFormat_ = 0;
    int mixChannels_ = 0;
    Vec2 listener_{};
    float masterVolume_ = 1.0f;
    std::vector<bool> channelBusy_;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace engine
