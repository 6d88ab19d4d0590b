#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/EngineSystem.h"

struct _SDL_Haptic;

namespace engine {

/// How strong a vibration request is.
enum class HapticStrength {
    Default,  ///< The phone's standard vibration.
    Medium,   ///< A shorter, softer buzz (button feedback, small hits).
};

/// Vibration service. Uses the first SDL haptic device with rumble (a phone's motor, a gamepad)
/// where one exists; otherwise each request is a no-op, reported once in the log. Every request
/// is counted either way, so tests and the debug overlay can see what the game asked for.
///
/// Add it once to the engine (`engine.AddSystem<Haptics>()`); game code calls the static
/// Haptics::Vibrate() / Haptics::VibrateMedium(), which reach the running engine's instance.
class Haptics : public EngineSystem {
public:
    /// Rumble strength (0..1) and length (ms) of each kind of request.
    static constexpr float kDefaultStrength = 0.75f;
    static constexpr uint32_t kDefaultMilliseconds = 400;
    static constexpr float kMediumStrength = 0.5f;
    static constexpr uint32_t kMediumMilliseconds = 60;

    /// `useDevice` false never touches SDL's haptic subsystem (headless runs, tests).
    explicit Haptics(bool useDevice = true);
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// The player's vibration switch, for the whole process (bound to the stored setting at
    /// start-up). While it is off, requests neither vibrate nor count as requests; they are
    /// counted as suppressed.
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

    /// Default vibration through the running engine's Haptics system (logged once if none).
    static void Vibrate();
    /// Medium vibration through the running engine's Haptics system.
    static void VibrateMedium();

    /// Vibrates on the device if there is one; counted while the switch is on.
    void Request(HapticStrength strength);
    bool hasDevice() const { return device_ != nullptr; }
    /// Requests since start, of every kind or of one kind.
    int requestCount() const { return counts_[0] + counts_[1]; }
    int requestCount(HapticStrength strength) const {
        return counts_[static_cast<std::size_t>(strength)];
    }
    /// Requests dropped because the switch was off.
    int suppressedCount() const { return suppressed_; }

private:
    static void RequestOnCurrentEngine(HapticStrength strength);

    _SDL_Haptic* device_ = nullptr;
    bool subsystem_ = false;
    bool reportedNoDevice_ = false;
    bool reportedFailure_ = false;
    std::array<int, 2> counts_{};
    int suppressed_ = 0;
    static inline bool enabled_ = true;
};

}  // namespace engine
