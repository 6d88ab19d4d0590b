/*
 * Forwards play and stop requests to the AudioSystem, which keeps the list of playing sounds; the
 * source itself holds its clip and settings. Play and PlayOneShot pass CanStart first, then look
 * the system up again on each call, so a source without a running system stays silent. The system
 * calls back into effectiveVolume whenever it sets a channel's volume.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem* AudioSource::System(bool warnIfMissing) const {
    AudioSystem* system = Engine::HasInstance() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
    // Warned once per source; stopping and querying pass false, so they stay quiet without a
    // system.
    if (!system && warnIfMissing && !warnedNoSystem_) {
        warnedNoSystem_ = true;
        spdlog::warn("audio: no AudioSystem is running; '{}' stays silent", gameObject().Path());
    }
    return system;
}

bool AudioSource::CanStart(const std::shared_ptr<AudioClip>& clip) const {
    if (!isActiveAndEnabled()) {
        if (!warnedDisabled_) {
            warnedDisabled_ = true;
            spdlog::warn("audio: cannot play the disabled AudioSource on '{}'", gameObject().Path());
        }
        return false;
    }
    // A clip that failed to load was already reported by the loader.
    return clip && clip->lengthSeconds() > 0.0;
}

void AudioSource::Play() {
    if (!CanStart(clip_)) return;
    if (AudioSystem* system = System(true)) system->StartVoice(*this, clip_, loop, false, 1.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* system = System(false)) system->StopVoices(*this, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanStart(clip)) return;
    if (AudioSystem* system = System(true))
        system->StartVoice(*this, std::move(clip), false, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = System(false);
    return system && system->IsPlaying(*this);
}

// With a range of 1 to 20, distance 5 gives 15 / 19, about 0.79. The two early returns also cover
// equal limits, so the division never sees a zero range.
float AudioSource::LinearRollOff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return (maxDistance - distance) / (maxDistance - minDistance);
}

float AudioSource::rollOff() const {
    const float blend = Clamp01(spatialBlend);
    if (blend <= 0.0f) return 1.0f;
    const AudioSystem* system = System(false);
    // Without a system the listener counts as standing at the world origin.
    const Vec2 listener = system ? system->listenerPosition() : Vec2{};
    const float distance = Vec2::Distance(transform().position().xy(), listener);
    // Blend 0.5 with a distance gain of 0.4 gives 0.7, halfway between 1 and 0.4.
    return Lerp(1.0f, LinearRollOff(distance, minDistance, maxDistance), blend);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    return Clamp01(volume) * rollOff();
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::Inspect(nlohmann::json& out) const {
    out["clip"] = clip_ ? clip_->path() : std::string{};
    out["loop"] = loop;
    out["volume"] = volume;
    out["mute"] = mute;
    out["spatialBlend"] = spatialBlend;
    out["minDistance"] = minDistance;
    out["maxDistance"] = maxDistance;
    out["isPlaying"] = isPlaying();
    out["effectiveVolume"] = effectiveVolume();
    return true;
}

}  // namespace engine
