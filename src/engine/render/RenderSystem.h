#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

class Camera;
class Platform;
class Renderer;

struct RenderConfig {
    /// Folder that sprite and image paths are relative to.
    std::filesystem::path assetsRoot = ".";
    std::filesystem::path fontPath = FontLibrary::kDefaultFontPath;
    /// Screen colour where nothing is drawn and no camera gives one.
    Color clearColor = Color::FromRgb(0x101218);
    /// Bound of the rendered-text texture cache.
    size_t textCacheBytes = size_t{32} << 20;
    size_t textCacheEntries = 2048;
};

/// Draws a frame in OnRender: clears the screen, draws the world as the main camera sees it
/// (every active Renderer in sorting order), then the interface (the ScreenOverlay system, if
/// any), and shows the result. Optional: an engine without a RenderSystem runs the same game,
/// only nothing is drawn.
///
/// The Platform must outlive this system.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Platform& platform, RenderConfig config = {});
    ~RenderSystem() override;

    bool Draws() const override { return true; }
    void OnRender() override;
    /// Draws and shows one frame now (what OnRender does).
    void RenderFrame();

    /// A copy of the last drawn frame; nullopt before the first frame or when reading fails.
    std::optional<FrameImage> CaptureFrame();
    /// Writes the last drawn frame as a PNG; false (logged) on failure.
    bool Screenshot(const std::filesystem::path& path);

    Graphics& graphics() { return *graphics_; }
    TextureLibrary& textures() { return *textures_; }
    FontLibrary& fonts() { return *fonts_; }
    const RenderConfig& config() const { return config_; }
    int64_t framesRendered() const { return framesRendered_; }
    /// World renderers drawn in the last frame.
    int lastDrawCount() const { return lastDrawCount_; }

private:
    void DrawWorld(const Camera* camera);

    Platform& platform_;
    RenderConfig config_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Graphics> graphics_;
    std::vector<Renderer*> drawList_;  // rebuilt every frame
    int64_t framesRendered_ = 0;
    int lastDrawCount_ = 0;
};

}  // namespace engine
