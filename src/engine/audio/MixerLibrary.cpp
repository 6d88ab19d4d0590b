/*
 * Finds SDL_mixer at run time and fills a table of function pointers from it. Load tries the
 * platform's file names, then has Resolve look up one function after another. Get runs Load on the
 * first call and keeps its outcome, table or failure, for the rest of the process.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <optional>

namespace engine {
namespace {

#if defined(_WIN32)
constexpr const char* kLibraryNames[] = {"SDL2_mixer.dll"};
#elif defined(__APPLE__)
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.0.dylib", "libSDL2_mixer.dylib"};
#else
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif

template <typename Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out) spdlog::warn("audio: SDL_mixer has no {}: {}", name, SDL_GetError());
    return out != nullptr;
}

std::optional<MixerLibrary> Load() {
    void* library = nullptr;
    // The first name that opens wins, so the error logged below is the one left by the last
    // attempt.
    for (const char* name : kLibraryNames)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        spdlog::warn("audio: cannot load SDL_mixer: {}", SDL_GetError());
        return std::nullopt;
    }
    MixerLibrary mix;
    // The && chain stops at the first function not found: only that one is logged, and a table
    // that gets out has every pointer set.
    const bool complete = Resolve(library, "Mix_OpenAudio", mix.OpenAudio) &&
                          Resolve(library, "Mix_CloseAudio", mix.CloseAudio) &&
                          Resolve(library, "Mix_Init", mix.Init) &&
                          Resolve(library, "Mix_QuerySpec", mix.QuerySpec) &&
                          Resolve(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
                          Resolve(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) &&
                          Resolve(library, "Mix_FreeChunk", mix.FreeChunk) &&
                          Resolve(library, "Mix_PlayChannelTimed", mix.PlayChannelTimed) &&
                          Resolve(library, "Mix_HaltChannel", mix.HaltChannel) &&
                          Resolve(library, "Mix_Volume", mix.Volume) &&
                          Resolve(library, "Mix_Pause", mix.Pause) &&
                          Resolve(library, "Mix_Resume", mix.Resume);
    if (!complete) {
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    return mix;  // the library stays loaded: chunks and the open device live on it
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // A function-local static is initialised once, even when threads race here, so a failed load
    // is not tried again.
    static const std::optional<MixerLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace engine
