#include "engine/core/Application.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {
std::atomic<bool> g_signalReceived{false};
extern "C" void OnQuitSignal(int) {
    g_signalReceived.store(true);
}
}  // namespace

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGHUP, OnQuitSignal);  // the terminal that started the game was closed
}

bool Application::SignalReceived() {
    return g_signalReceived.load();
}
void Application::ClearSignal() {
    g_signalReceived.store(false);
}

}  // namespace engine
