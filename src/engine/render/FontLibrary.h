#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string_view>

#include "engine/render/TextTextureCache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The game's font at every pixel size in use, text measurement, and rendered text textures
/// (cached). The default font is WenQuanYi Micro Hei, which covers Latin and CJK text. A missing
/// or unreadable font is logged once; text then measures 0 and draws nothing.
class FontLibrary {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    /// `renderer` null: texts are kept as surfaces for the offscreen rasteriser.
    FontLibrary(SDL_Renderer* renderer, std::filesystem::path fontPath, size_t cacheBytes = 32u << 20,
                size_t cacheEntries = 2048);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Whether the font file could be opened.
    bool available();
    /// Width in pixels of `text` on one line at `pixelSize` (clamped to the supported sizes).
    float Measure(std::string_view text, int pixelSize);
    /// Distance between baselines of consecutive lines, in pixels.
    float LineHeight(int pixelSize);
    /// The text as white glyphs (cached); null for empty text or when the font is missing.
    const Texture* Render(std::string_view text, int pixelSize);

    TextTextureCache& cache() { return cache_; }
    static int ClampSize(int pixelSize);

private:
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path path_;
    std::map<int, TTF_Font*> fonts_;
    TextTextureCache cache_;
    bool failed_ = false;
    bool ttfStarted_ = false;
};

}  // namespace engine
