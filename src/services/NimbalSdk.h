#pragma once

#include <string>

#include "framework/services/ServiceHooks.h"

namespace services {

/// The service layer's facade: its start-up hook and the game's reports. The adverts, the
/// analytics and the REST log behind it are not built yet, so the layer stays "not started":
/// reports go nowhere, except that level starts are still counted.
class NimbalSdk {
public:
    /// The services' start-up hook, run by the engine once the first scene has loaded.
    static void RuntimeInit();

    /// A level started, was won or was lost; a start is counted even while not started.
    static void LogPlay(framework::GameLoggerLevelPlayState state,
                        const framework::LogPairs& pairs);
    /// A named event of the game; dropped while not started.
    static void LogEvent(const std::string& eventName, const framework::LogPairs& pairs);

    /// Every service has been started (never yet: the services come later).
    static inline bool isInitialized = false;
    /// Levels started in this process.
    static inline int countPlay = 0;
};

}  // namespace services
