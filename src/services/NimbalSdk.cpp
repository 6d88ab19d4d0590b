#include "services/NimbalSdk.h"

#include <spdlog/spdlog.h>

namespace services {

void NimbalSdk::RuntimeInit() {
    spdlog::info("Nimbal SDK RuntimeInit");
}

void NimbalSdk::LogPlay(framework::GameLoggerLevelPlayState state,
                        const framework::LogPairs& /*pairs*/) {
    if (state == framework::GameLoggerLevelPlayState::PLAY) ++countPlay;
    // Nothing is sent while the services have not started.
}

void NimbalSdk::LogEvent(const std::string& /*eventName*/, const framework::LogPairs& /*pairs*/) {
    // Nothing is sent while the services have not started.
}

}  // namespace services
