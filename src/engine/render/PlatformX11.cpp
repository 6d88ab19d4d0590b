#include "engine/render/PlatformX11.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>

#if defined(ROOMSIEGE_HAS_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

#if defined(ROOMSIEGE_HAS_X11)

namespace {

std::atomic<int> g_errors{0};
// The first error since the last check, for the log (written by the handler only).
std::atomic<int> g_errorCode{0};
std::atomic<int> g_errorRequest{0};
std::atomic<void (*)()> g_connectionLost{nullptr};

/// Xlib calls it for every X error; it must not talk to the server.
int OnXError(Display*, XErrorEvent* error) {
    if (g_errors.fetch_add(1) == 0 || g_errorCode.load() == 0) {
        g_errorCode.store(error->error_code);
        g_errorRequest.store(error->request_code);
    }
    return 0;
}

/// Xlib ends the process after it whatever it returns: save first, then end it ourselves.
int OnXIOError(Display*) {
    spdlog::error("Display: the connection to the X server was lost; saving and quitting");
    if (auto* handler = g_connectionLost.load()) handler();
    spdlog::default_logger()->flush();
    std::_Exit(1);
}

}  // namespace

struct PlatformX11::State {
    Display* display = nullptr;
    Window window = 0;
    int checkedErrors = 0;
    bool lost = false;
    bool loggedOther = false;
};

std::unique_ptr<PlatformX11> PlatformX11::Watch(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto state = std::make_unique<State>();
    state->display = info.info.x11.display;
    state->window = info.info.x11.window;
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnXIOError);
    state->checkedErrors = g_errors.load();
    return std::unique_ptr<PlatformX11>(new PlatformX11(std::move(state)));
}

PlatformX11::~PlatformX11() = default;

bool PlatformX11::WindowLost() {
    State& s = *state_;
    if (s.lost) return true;
    if (g_errors.load() == s.checkedErrors) return false;
    const int code = g_errorCode.exchange(0);
    const int request = g_errorRequest.load();
    XWindowAttributes attributes;
    // Synchronous: a window that is gone answers with an error (counted by OnXError) and 0.
    s.lost = XGetWindowAttributes(s.display, s.window, &attributes) == 0;
    XSync(s.display, False);
    s.checkedErrors = g_errors.load();
    if (s.lost) {
        spdlog::warn("Display: the window was destroyed (X error {} on request {})", code, request);
    } else if (!s.loggedOther) {
        s.loggedOther = true;
        spdlog::warn("Display: X error {} on request {} ignored (the window is still there)", code,
                     request);
    }
    return s.lost;
}

void PlatformX11::Sync() {
    XSync(state_->display, False);
}

void PlatformX11::SetConnectionLostHandler(void (*handler)()) {
    g_connectionLost.store(handler);
}

int PlatformX11::errorCount() {
    return g_errors.load();
}

#else  // no X11 in this build

struct PlatformX11::State {};

std::unique_ptr<PlatformX11> PlatformX11::Watch(SDL_Window*) {
    return nullptr;
}
PlatformX11::~PlatformX11() = default;
bool PlatformX11::WindowLost() {
    return false;
}
void PlatformX11::Sync() {}
void PlatformX11::SetConnectionLostHandler(void (*)()) {}
int PlatformX11::errorCount() {
    return 0;
}

#endif

PlatformX11::PlatformX11(std::unique_ptr<State> state) : state_(std::move(state)) {}

}  // namespace engine
