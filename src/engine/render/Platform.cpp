/*
 * Opens SDL either on a window or on an in-memory surface, and turns SDL events into input events
 * and pause, focus and quit notifications. In windowed mode drawing goes to a canvas texture of
 * fixed logical size, which Present scales into the window; offscreen the surface itself is the
 * frame. Create builds the object and the destructor unwinds whatever was opened, even after a
 * partial failure. Pointer state (fingers_, mouseHeld_) is shared by the mouse and finger handlers
 * and is dropped by UpdateActivity on a pause, so late releases from before the pause have no
 * effect.
 */
#include "engine/render/Platform.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/PlatformX11.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlKeyMap.h"

namespace engine {
namespace {

/// Drivers that draw nowhere visible: a window "opened" on them has no display behind it.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// An empty variable counts as not set, so it does not let a headless driver through.
bool DriverRequestedExplicitly() {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    return env && *env;
}

// Runs before SDL_InitSubSystem in each caller, because SDL reads the signal-handler hint while
// its event system starts.
void PrepareSdl() {
    // SIGINT/SIGTERM are the engine's own (Application::InstallSignalHandlers).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads this when a texture is created, so it applies to textures made from here on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

}  // namespace

// Probes by starting video and stopping it again. SDL counts subsystem starts, so the balanced
// quit leaves video running if a window already holds it.
bool Platform::HasDisplay() {
    PrepareSdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = DriverRequestedExplicitly() || !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

// On failure the half-opened platform is destroyed on return, and its destructor releases the
// parts that did open. The reason is logged even when the caller passes no `error`.
std::unique_ptr<Platform> Platform::Create(const PlatformConfig& config, std::string* error) {
    std::unique_ptr<Platform> platform(new Platform());
    platform->mode_ = config.mode;
    std::string reason;
    const bool ok = config.mode == DisplayMode::Windowed ? platform->OpenWindow(config, reason)
                                                         : platform->OpenOffscreen(reason);
    if (!ok) {
        spdlog::error("Display: {}", reason);
        if (error) *error = reason;
        return nullptr;
    }
    return platform;
}

bool Platform::OpenWindow(const PlatformConfig& config, std::string& error) {
    PrepareSdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Recorded only after a successful start, so the destructor quits exactly what was started;
    // the early returns below rely on it.
    sdlSubsystems_ |= SDL_INIT_VIDEO;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can fall back to a headless driver by itself, and a window there would be invisible. The
    // same driver named in SDL_VIDEODRIVER is accepted.
    if (IsHeadlessDriver(driver) && !DriverRequestedExplicitly()) {
        error = std::string("no display available (SDL video driver '") + driver + "')";
        return false;
    }
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.windowWidth > 0 ? config.windowWidth : 405,
                               config.windowHeight > 0 ? config.windowHeight : 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("window could not be created: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // Needs the finished window to find its X11 handle. The result is null with another video
    // driver, which is why x11_ is tested before use.
    x11_ = PlatformX11::Watch(window_);
    // The connection can break while no engine exists, hence the HasInstance test. The lambda
    // captures nothing because the handler is a plain function pointer.
    PlatformX11::SetConnectionLostHandler([] {
        if (Engine::HasInstance()) Engine::Get().Quit();
    });
    // Software drawing all the way: no GPU texture behind the window's framebuffer either.
    if (config.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = config.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (config.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    flags |= SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // A missing GPU renderer is not fatal: a second try draws in software, without the vsync flag.
    // When software was asked for in the first place, there is nothing left to fall back to.
    if (!renderer_ && !config.softwareRenderer) {
        spdlog::warn("Display: no GPU renderer ({}); drawing in software", SDL_GetError());
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        error = std::string("renderer could not be created: ") + SDL_GetError();
        return false;
    }
    // The canvas keeps the logical size whatever the window does, so resizing affects the final
    // copy and not the drawing.
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                Screen::kWidth, Screen::kHeight);
    if (!canvas_) {
        error = std::string("screen texture could not be created: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    spdlog::info("Display: window {}x{} on '{}' with the {} renderer", config.windowWidth,
                 config.windowHeight, driver, info.name ? info.name : "?");
    return true;
}

bool Platform::OpenOffscreen(std::string& error) {
    PrepareSdl();
    // The event queue lets SDL_PushEvent and the pump work without video.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL events could not start: ") + SDL_GetError();
        return false;
    }
    sdlSubsystems_ |= SDL_INIT_EVENTS;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::kWidth, Screen::kHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error = std::string("offscreen surface could not be created: ") + SDL_GetError();
        return false;
    }
    // Opaque black, so a frame read before anything is drawn has full alpha.
    SDL_FillRect(surface_, nullptr, 0xFF000000u);
    return true;
}

// Goes from dependent to owner: texture, renderer, window, then the SDL subsystems. The X11 sync
// must sit between destroying the window and quitting video, while the counting error handler is
// still installed. Pointers may be null after a failed open or in the other mode.
Platform::~Platform() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (x11_) x11_->Sync();  // errors from a window destroyed by force arrive while ours
    if (surface_) SDL_FreeSurface(surface_);
    if (sdlSubsystems_) SDL_QuitSubSystem(sdlSubsystems_);
}

// Measured in window coordinates, as mouse events are, whereas Present measures renderer output
// pixels; the two differ on high-DPI displays. A 1000x1280 window holds the 720x1280 screen at
// scale 1 with bars of 140 on the left and right. Without a window the sizes match, so the fit has
// scale 1 and no bars.
Letterbox Platform::windowLetterbox() const {
    int w = Screen::kWidth, h = Screen::kHeight;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(w, h, Screen::kWidth, Screen::kHeight);
}

// Reading clears the flag, so several resets between two calls are reported as one.
bool Platform::TakeDeviceReset() {
    const bool reset = deviceReset_;
    deviceReset_ = false;
    return reset;
}

void Platform::BeginFrame() {
    if (canvas_ && !windowLost_) SDL_SetRenderTarget(renderer_, canvas_);
}

void Platform::Present() {
    if (!canvas_ || windowLost_) return;  // offscreen: the surface is the frame
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip rectangle left on the window would cut off part of the copied canvas.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole output, which paints the bars that the copy below does not cover.
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    // Output pixels, not window size: a 405x720 high-DPI window may have an 810x1440 output,
    // giving scale 1.125 and a box that fills it.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box = Letterbox::Fit(w, h, Screen::kWidth, Screen::kHeight);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    // Returns to the canvas, so drawing or reading between frames does not hit the window.
    SDL_SetRenderTarget(renderer_, canvas_);
}

std::optional<FrameImage> Platform::ReadPixels() {
    FrameImage image;
    image.width = Screen::kWidth;
    image.height = Screen::kHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (surface_) {
        for (int y = 0; y < image.height; ++y) {
            // The pitch is in bytes and may exceed width * 4, so rows are located by byte offset
            // and copied one at a time.
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                  static_cast<size_t>(y) * surface_->pitch);
            std::copy(row, row + image.width,
                      image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width);
        }
        return image;
    }
    if (windowLost_) return std::nullopt;
    // SDL reads from the current render target, so the canvas must be selected first.
    BeginFrame();
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             image.width * 4) != 0) {
        spdlog::error("Display: the frame could not be read back: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

// --- events --------------------------------------------------------------------------------

void Platform::PumpEvents(Engine& engine, InputSystem* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, engine, input);
    // Checked after the queue is drained. windowLost_ stays set, so this path asks the engine to
    // quit once, and BeginFrame and Present stop touching the renderer.
    if (x11_ && !windowLost_ && x11_->WindowLost()) {
        windowLost_ = true;
        spdlog::warn("Display: the window is gone; saving and quitting");
        engine.Quit();
    }
}

// Finds the lowest free id by counting up from 0. With fingers on 0 and 2 the next gets 1; with
// the mouse held and no fingers down, the first finger gets 1 because 0 belongs to the mouse.
int Platform::AllocatePointerId() const {
    for (int id = 0;; ++id) {
        if (id == 0 && mouseHeld_) continue;
        bool used = false;
        for (const auto& [finger, pointer] : fingers_) used = used || pointer == id;
        if (!used) return id;
    }
}

// Combines both causes of a pause: a window that is restored but still unfocused stays paused.
// LoseFocus is pushed before NotifyPause, while isPaused() can still tell a new pause from a
// continuing one.
void Platform::UpdateActivity(Engine& engine, InputSystem* input) {
    const bool paused = minimised_ || !focused_;
    if (paused && !engine.application().isPaused() && input)
        input->PushEvent(InputEvent::LoseFocus());
    if (paused) {
        // Forgetting the holds makes a later release, or a move of a finger that went down before
        // the pause, find no entry and be ignored.
        fingers_.clear();
        mouseHeld_ = false;
    }
    engine.NotifyPause(paused);
}

void Platform::HandleEvent(const SDL_Event& event, Engine& engine, InputSystem* input) {
    switch (event.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, engine, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, input);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion, input);
            break;
        case SDL_MOUSEWHEEL:
            HandleMouseWheel(event.wheel, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, input);
            break;
        case SDL_RENDER_DEVICE_RESET:
            spdlog::warn("Display: the graphics device was reset; images and texts are reloaded");
            // Only noted here; the reload is left to the caller of TakeDeviceReset.
            deviceReset_ = true;
            break;
        default:
            break;
    }
}

// Without an input system the event is dropped, but the handlers still keep their pointer state up
// to date.
void Platform::Push(InputSystem* input, const InputEvent& event) {
    if (input) input->PushEvent(event);
}

Vec2 Platform::WindowToScreen(float x, float y) const {
    return windowLetterbox().WindowToScreen(x, y);
}

void Platform::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine, InputSystem* input) {
    // Without a window no id is compared, so window events pushed into an offscreen run still take
    // effect.
    if (window_ && event.windowID != SDL_GetWindowID(window_)) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            UpdateActivity(engine, input);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            UpdateActivity(engine, input);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            engine.NotifyFocus(focused_);
            UpdateActivity(engine, input);
            break;
        default:
            break;
    }
}

void Platform::HandleMouseButton(const SDL_MouseButtonEvent& event, InputSystem* input) {
    // SDL also reports touches as mouse events; skipping those keeps a finger from being counted
    // twice.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = WindowToScreen(static_cast<float>(event.x), static_cast<float>(event.y));
    if (event.type == SDL_MOUSEBUTTONUP) {
        // A release without an accepted press is dropped, for instance when a finger held pointer
        // 0 at the press or a pause ended the hold.
        if (!mouseHeld_) return;
        mouseHeld_ = false;
        Push(input, InputEvent::Up(p, 0));
        return;
    }
    // Pointer 0 is taken while a finger holds it.
    for (const auto& [finger, pointer] : fingers_)
        if (pointer == 0) return;
    if (mouseHeld_) return;
    mouseHeld_ = true;
    Push(input, InputEvent::Down(p, 0));
}

void Platform::HandleMouseMotion(const SDL_MouseMotionEvent& event, InputSystem* input) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // Sent whether or not the button is held, so hovering is reported too.
    Push(input, InputEvent::Move(
                    WindowToScreen(static_cast<float>(event.x), static_cast<float>(event.y)), 0));
}

void Platform::HandleMouseWheel(const SDL_MouseWheelEvent& event, InputSystem* input) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    float notches = event.preciseY;
    // Flipped ("natural") scrolling reports the opposite sign: 1.5 becomes -1.5. Purely horizontal
    // scrolling leaves 0 and is dropped below.
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0.0f) return;
    const Vec2 p =
        WindowToScreen(static_cast<float>(event.mouseX), static_cast<float>(event.mouseY));
    Push(input, InputEvent::Scroll(notches, p));
}

void Platform::HandleFinger(const SDL_TouchFingerEvent& event, InputSystem* input) {
    // Finger positions are fractions of the window.
    int w = Screen::kWidth, h = Screen::kHeight;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // Offscreen, a finger at (0.5, 0.25) is window point (360, 320) and, with y turned upwards,
    // screen point (360, 960).
    const Vec2 p = WindowToScreen(event.x * static_cast<float>(w), event.y * static_cast<float>(h));
    const int64_t finger = event.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        // A repeated press of a known finger must not take a second pointer id.
        if (fingers_.count(finger)) return;
        const int id = AllocatePointerId();
        fingers_[finger] = id;
        Push(input, InputEvent::Down(p, id));
        return;
    }
    const auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        Push(input, InputEvent::Move(p, it->second));
        return;
    }
    // Pushed before the erase, which invalidates `it` and frees the id for the next finger.
    Push(input, InputEvent::Up(p, it->second));
    fingers_.erase(it);
}

void Platform::HandleKey(const SDL_KeyboardEvent& event, InputSystem* input) {
    // Auto-repeat is dropped, so holding a key yields one press and one release.
    if (event.repeat) return;
    const Key key = KeyFromSdlKeycode(event.keysym.sym);
    if (key == Key::None) return;
    Push(input,
         event.type == SDL_KEYDOWN ? InputEvent::KeyPressed(key) : InputEvent::KeyReleased(key));
}

}  // namespace engine
