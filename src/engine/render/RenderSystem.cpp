/*
 * Runs one frame from start to finish: refresh lost textures, select the target, clear, draw the
 * world, draw the overlay on top, present. Textures, fonts and Graphics are built once from the
 * Platform and shared by all drawing. Captures read back the last frame and are refused until one
 * has been drawn.
 */
#include "engine/render/RenderSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

// Members are initialised in declaration order, which matters here: the libraries read config_,
// and Graphics keeps references to both libraries. A platform with a surface gets the software
// path.
RenderSystem::RenderSystem(Platform& platform, RenderConfig config)
    : platform_(platform),
      config_(std::move(config)),
      textures_(std::make_unique<TextureLibrary>(platform.renderer(), config_.assetsRoot)),
      fonts_(std::make_unique<FontLibrary>(platform.renderer(), config_.fontPath,
                                           config_.textCacheBytes, config_.textCacheEntries)),
      graphics_(platform.surface()
                    ? std::make_unique<Graphics>(platform.surface(), *textures_, *fonts_)
                    : std::make_unique<Graphics>(platform.renderer(), *textures_, *fonts_,
                                                 Screen::kWidth, Screen::kHeight)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnRender() { RenderFrame(); }

void RenderSystem::RenderFrame() {
    // Must come before any drawing, so that this frame does not use textures the device has lost.
    if (platform_.TakeDeviceReset()) {
        textures_->Clear();
        fonts_->cache().Clear();
    }
    platform_.BeginFrame();
    const Camera* camera = Camera::main();
    graphics_->Clear(camera ? camera->backgroundColor() : config_.clearColor);
    DrawWorld(camera);
    if (Engine::HasInstance()) {
        if (ScreenOverlay* overlay = Engine::Get().GetSystem<ScreenOverlay>())
            overlay->RenderOverlay(*graphics_);
    }
    platform_.Present();
    ++framesRendered_;
}

void RenderSystem::DrawWorld(const Camera* camera) {
    // Reset before the early return, so a frame without a camera reports 0.
    lastDrawCount_ = 0;
    if (!camera || !Engine::HasInstance()) return;
    drawList_ = Engine::Get().FindObjectsOfType<Renderer>();
    // Orders and depths (0, z 5), (0, z 1), (1, z 9) draw in that sequence. The sort is stable, so
    // full ties keep the order in which FindObjectsOfType returned them.
    std::stable_sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->transform().position().z > b->transform().position().z;
    });
    for (Renderer* r : drawList_) r->Draw(*graphics_, *camera);
    lastDrawCount_ = static_cast<int>(drawList_.size());
    // Keeps the capacity for the next frame but holds no renderer pointers that could dangle in
    // between.
    drawList_.clear();
}

std::optional<FrameImage> RenderSystem::CaptureFrame() {
    if (framesRendered_ == 0) return std::nullopt;
    return platform_.ReadPixels();
}

bool RenderSystem::Screenshot(const std::filesystem::path& path) {
    if (framesRendered_ == 0) {
        spdlog::error("Screenshot '{}' not written: no frame has been drawn yet", path.string());
        return false;
    }
    const auto frame = CaptureFrame();
    // A failed read gives an empty frame, which skips SavePng and returns false.
    return frame && frame->SavePng(path);
}

}  // namespace engine
