#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/FrameImage.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseWheelEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace engine {

class Engine;
class InputSystem;
class PlatformX11;
struct InputEvent;

enum class DisplayMode {
    /// A resizable window; the logical screen is letterboxed into it.
    Windowed,
    /// No window and no display: frames are rasterised into a 720x1280 surface in memory (for
    /// headless runs, tests and screenshots).
    Offscreen,
};

struct PlatformConfig {
    DisplayMode mode = DisplayMode::Offscreen;
    std::string title = "Room Siege";
    /// Initial window size in window pixels (portrait, half the logical size by default).
    int windowWidth = 405;
    int windowHeight = 720;
    /// Windowed only: use SDL's software renderer instead of the GPU.
    bool softwareRenderer = false;
    bool vsync = false;
};

/// The SDL side of the game: video start-up, the window and its renderer drawing onto the
/// 720x1280 logical screen (or the offscreen surface), and the event pump that feeds input and the
/// application state.
///
/// Events: left mouse button and fingers become pointer events (the mouse is pointer 0, fingers
/// take the lowest free ids), keys become key events, the wheel becomes wheel notches — all
/// pushed into InputSystem exactly as a script would. Minimising or losing focus pauses the
/// engine (NotifyPause(true), NotifyFocus(false)) and releases held pointers and keys; restoring
/// resumes it (scaled time stands still meanwhile). Closing the window, SDL_QUIT, or a window
/// destroyed by force (an X error on a window that is gone) call Engine::Quit(), so the game
/// saves; a lost connection to the X server saves through Engine::Quit() and ends the process
/// (PlatformX11).
///
/// Create it before the Engine and let it outlive the engine (RenderSystem draws through it).
class Platform {
public:
    /// Starts SDL and opens the display. Returns null, with a one-line reason in `error`, when
    /// that fails — for a window, when there is no display to open it on.
    static std::unique_ptr<Platform> Create(const PlatformConfig& config,
                                            std::string* error = nullptr);
    /// Whether a window can be shown: SDL's video starts with a real display driver (or
    /// SDL_VIDEODRIVER explicitly names one, e.g. "offscreen" for tests).
    static bool HasDisplay();

    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    DisplayMode mode() const { return mode_; }
    /// The window's renderer; null in offscreen mode.
    SDL_Renderer* renderer() const { return renderer_; }
    /// The offscreen frame (ARGB8888, 720x1280); null with a window.
    SDL_Surface* surface() const { return surface_; }
    /// Null in offscreen mode.
    SDL_Window* window() const { return window_; }

    /// Takes every pending SDL event and hands it on (see HandleEvent); quits the engine once
    /// the window is found destroyed.
    void PumpEvents(Engine& engine, InputSystem* input);
    /// Translates one SDL event into input events and application notifications.
    void HandleEvent(const SDL_Event& event, Engine& engine, InputSystem* input);

    /// Points drawing at the logical screen; called by RenderSystem before drawing a frame.
    void BeginFrame();
    /// Shows the drawn logical screen in the window, letterboxed; nothing in offscreen mode.
    void Present();
    /// A copy of the logical screen as last drawn.
    std::optional<FrameImage> ReadPixels();

    /// Where the logical screen sits in the window, in window coordinates (as mouse events
    /// report them). In offscreen mode the "window" is the logical screen itself.
    Letterbox windowLetterbox() const;
    /// True once after the graphics device lost its textures (RenderSystem then reloads them).
    bool TakeDeviceReset();
    /// The window was destroyed behind the game's back; nothing is drawn any more.
    bool windowLost() const { return windowLost_; }

private:
    Platform() = default;
    bool OpenWindow(const PlatformConfig& config, std::string& error);
    bool OpenOffscreen(std::string& error);
    int AllocatePointerId() const;
    void UpdateActivity(Engine& engine, InputSystem* input);
    static void Push(InputSystem* input, const InputEvent& event);
    Vec2 WindowToScreen(float x, float y) const;
    void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine, InputSystem* input);
    void HandleMouseButton(const SDL_MouseButtonEvent& event, InputSystem* input);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event, InputSystem* input);
    void HandleMouseWheel(const SDL_MouseWheelEvent& event, InputSystem* input);
    void HandleFinger(const SDL_TouchFingerEvent& event, InputSystem* input);
    void HandleKey(const SDL_KeyboardEvent& event, InputSystem* input);

    DisplayMode mode_ = DisplayMode::Offscreen;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;   // windowed: the logical screen drawn into
    SDL_Surface* surface_ = nullptr;  // offscreen: the logical screen
    uint32_t sdlSubsystems_ = 0;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    bool mouseHeld_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool deviceReset_ = false;
    bool windowLost_ = false;
    std::unique_ptr<PlatformX11> x11_;  // X11 windows only
};

}  // namespace engine
