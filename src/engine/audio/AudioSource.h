#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

/// A sound player on a scene object. Plays its clip once or in a loop, or fires one-shot sounds
/// over it, through the engine's AudioSystem.
///
/// Volume: effectiveVolume() = volume × roll-off × (mute ? 0 : 1). Roll-off blends between 1
/// (spatialBlend 0, a 2D sound) and the linear distance roll-off (spatialBlend 1, a 3D sound):
/// full volume within minDistance of the listener, silent beyond maxDistance, linear between,
/// distances measured in the plane in world units. The volume is recomputed every frame, so a
/// moving source or listener is heard correctly. A muted source keeps playing silently.
///
/// Disabling or destroying the source stops its sounds. A disabled source does not start any.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changes the clip; a sound already playing goes on with the old one until stopped.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

    bool loop = false;
    /// 0..1 (values outside are clamped when applied).
    float volume = 1.0f;
    bool mute = false;
    /// 0 = 2D (distance ignored), 1 = 3D (linear roll-off); values between blend the two.
    float spatialBlend = 0.0f;
    /// World units; full volume up to here.
    float minDistance = 1.0f;
    /// World units; silent from here on.
    float maxDistance = 20.0f;
    /// Starts the clip when the source starts.
    bool playOnAwake = false;

    /// Plays the clip from its start (restarting it when already playing). One-shots go on.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once over whatever is playing, at volume × volumeScale (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// The clip or any one-shot is playing (by the audio system's clock).
    bool isPlaying() const;

    /// volume × roll-off × (mute ? 0 : 1), from the current listener position.
    float effectiveVolume() const;
    /// The blended distance gain 0..1 from the current listener position.
    float rollOff() const;

    /// Linear roll-off: 1 at distance ≤ minDistance, 0 at ≥ maxDistance, linear between.
    static float LinearRollOff(float distance, float minDistance, float maxDistance);

    bool Inspect(nlohmann::json& out) const override;
    std::string TypeName() const override { return "AudioSource"; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System(bool warnIfMissing) const;
    bool CanStart(const std::shared_ptr<AudioClip>& clip) const;

    std::shared_ptr<AudioClip> clip_;
    mutable bool warnedNoSystem_ = false;
    mutable bool warnedDisabled_ = false;
};

}  // namespace engine
