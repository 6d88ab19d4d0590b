/*
 * Opens the first SDL haptic device that can rumble and plays one of two fixed rumbles on it. The
 * static calls look up the running engine's instance and go through Request, which checks the
 * switch, counts, then plays. Missing support or a failed rumble ends in a log line and is not
 * reported to the caller.
 */
#include "engine/haptics/Haptics.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace engine {

Haptics::Haptics(bool useDevice) {
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        spdlog::info("haptics: haptic support unavailable: {}", SDL_GetError());
        return;
    }
    subsystem_ = true;
    // A device that opens but cannot rumble is closed again before the next is tried, so at most
    // one stays open.
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            const char* name = SDL_HapticName(i);
            spdlog::info("haptics: vibrating with '{}'", name ? name : "haptic device");
        } else {
            SDL_HapticClose(haptic);
        }
    }
}

Haptics::~Haptics() {
    // The device has to be closed before the subsystem it belongs to is shut down.
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Vibrate() {
    RequestOnCurrentEngine(HapticStrength::Default);
}

void Haptics::VibrateMedium() {
    RequestOnCurrentEngine(HapticStrength::Medium);
}

void Haptics::RequestOnCurrentEngine(HapticStrength strength) {
    Haptics* haptics = Engine::HasInstance() ? Engine::Get().GetSystem<Haptics>() : nullptr;
    if (haptics) {
        haptics->Request(strength);
        return;
    }
    // Static, so the warning appears once per process, however many engines come and go.
    static bool reported = false;
    if (!reported) {
        reported = true;
        spdlog::warn("haptics: no Haptics system is running; vibration requests are ignored");
    }
}

void Haptics::Request(HapticStrength strength) {
    if (!enabled_) {
        ++suppressed_;
        return;
    }
    // The enum value is the index (Default 0, Medium 1); a further strength needs a larger array
    // and a longer sum in requestCount().
    ++counts_[static_cast<std::size_t>(strength)];
    if (!device_) {
        if (!reportedNoDevice_) {
            reportedNoDevice_ = true;
            spdlog::info("haptics: no vibration device; vibration requests are ignored");
        }
        return;
    }
    const bool medium = strength == HapticStrength::Medium;
    const int result = SDL_HapticRumblePlay(device_, medium ? kMediumStrength : kDefaultStrength,
                                            medium ? kMediumMilliseconds : kDefaultMilliseconds);
    if (result != 0 && !reportedFailure_) {
        reportedFailure_ = true;
        spdlog::warn("haptics: vibration failed: {}", SDL_GetError());
    }
}

}  // namespace engine
