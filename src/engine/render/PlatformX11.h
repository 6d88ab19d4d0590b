#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

/// The X11 side of the game's window. Xlib's own handlers end the process on the first X error
/// (a window destroyed by force, `xdotool windowclose`, makes every later drawing call fail)
/// and on a lost connection to the X server, with no chance to save. While a PlatformX11 lives,
/// X errors are only counted, so the platform can ask whether the window still exists and quit
/// the game cleanly; a lost connection runs the handler given to SetConnectionLostHandler (the
/// platform saves through it) before the process ends with status 1, as Xlib allows no return.
///
/// Only one window is watched at a time; the handlers stay installed until SDL's video shuts
/// down (SDL then restores Xlib's).
class PlatformX11 {
public:
    /// Watches `window` when SDL shows it through X11; null with any other video driver (or
    /// a build without X11).
    static std::unique_ptr<PlatformX11> Watch(SDL_Window* window);
    /// Runs on a lost connection to the X server, on the thread that noticed it (the main one).
    static void SetConnectionLostHandler(void (*handler)());

    ~PlatformX11();
    PlatformX11(const PlatformX11&) = delete;
    PlatformX11& operator=(const PlatformX11&) = delete;

    /// After new X errors: whether the window is gone (asked of the X server once per batch of
    /// errors; other errors are logged once and ignored). False while no error came.
    bool WindowLost();
    /// Waits for the X server to answer every request sent so far, so that their errors reach
    /// the handler now. Call it after destroying the window: SDL puts Xlib's own handler back
    /// when its video shuts down, and an error still on its way then would end the process.
    void Sync();
    /// X errors absorbed so far.
    static int errorCount();

private:
    struct State;
    explicit PlatformX11(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
