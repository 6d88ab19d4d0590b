#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine {

/// A decoded sound loaded from the assets folder (WAV or OGG), shared by every source that plays
/// it. Owns its mixer chunk; the chunk is null when the game runs without any audio output, in
/// which case the clip still knows its length so players report the same states.
/// Load clips through AudioSystem::LoadClip, which caches them by path.
class AudioClip {
public:
    /// Takes ownership of `chunk` (may be null).
    AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The asset path the clip was loaded from, relative to the assets folder.
    const std::string& path() const { return path_; }
    /// Length in seconds.
    float length() const { return static_cast<float>(length_); }
    double lengthSeconds() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

    /// Seconds held by `bytes` of PCM audio in an SDL audio format (AUDIO_S16SYS, AUDIO_F32...).
    /// Returns 0 for a nonsensical layout (no channels, zero frequency).
    static double PcmSeconds(uint32_t bytes, int frequency, uint16_t format, int channels);

private:
    std::string path_;
    double length_ = 0.0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
