/*
 * Frees a clip's mixer chunk along with the clip, and works out playing time from the size of PCM
 * data.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/audio/MixerLibrary.h"

namespace engine {

AudioClip::AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
    if (chunk_) MixerLibrary::Get()->FreeChunk(chunk_);  // a chunk means the mixer loaded
}

double AudioClip::PcmSeconds(uint32_t bytes, int frequency, uint16_t format, int channels) {
    // For example, 176400 bytes of 16-bit stereo at 44100 Hz give 176400 / (44100 * 2 * 2) = 1
    // second.
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (frequency <= 0 || channels <= 0 || bytesPerSample <= 0) return 0.0;
    return static_cast<double>(bytes) /
           (static_cast<double>(frequency) * channels * bytesPerSample);
}

}  // namespace engine
