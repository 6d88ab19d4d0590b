#pragma once

#include <cstdint>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

/// SDL_mixer, loaded on first use instead of at process start. The mixer pulls in a dozen shared
/// libraries of its own (MIDI, tracker, Vorbis, Opus, JACK...), which a run without sound, such as
/// every headless run, need not pay for. Loaded once, kept for the rest of the process.
struct MixerLibrary {
    int (*OpenAudio)(int frequency, uint16_t format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*Init)(int flags) = nullptr;
    int (*QuerySpec)(int* frequency, uint16_t* format, int* channels) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    /// The loaded library, or null (logged once) when it or one of its functions is missing.
    static const MixerLibrary* Get();
};

}  // namespace engine
