/*
 * Opens one font file at each pixel size on first use, measures text with it and renders text into
 * cached textures, or surfaces when there is no renderer. Measuring and rendering get their font
 * from Font(), where a failure to start SDL_ttf or open the file turns fonts off for the object's
 * lifetime. Sizes are clamped before any lookup, so requests for 256 and 300 share one font and
 * one cache entry.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

namespace engine {

FontLibrary::FontLibrary(SDL_Renderer* renderer, std::filesystem::path fontPath, size_t cacheBytes,
                         size_t cacheEntries)
    : renderer_(renderer), path_(std::move(fontPath)), cache_(cacheBytes, cacheEntries) {
    if (TTF_Init() != 0) {
        spdlog::error("Text: SDL_ttf could not start: {}", TTF_GetError());
        failed_ = true;
    } else {
        ttfStarted_ = true;
    }
}

FontLibrary::~FontLibrary() {
    cache_.Clear();
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
    // TTF_Init succeeded.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

int FontLibrary::ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

TTF_Font* FontLibrary::Font(int pixelSize) {
    if (failed_) return nullptr;
    pixelSize = ClampSize(pixelSize);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_.string().c_str(), pixelSize);
    if (!font) {
        spdlog::error("Text: font '{}' could not be opened ({}); texts will not be drawn",
                      path_.string(), TTF_GetError());
        // One failed size stops every later request, including sizes already open, so the error is
        // not logged again for each text drawn. Texts already in the cache can still be returned
        // by Render.
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(pixelSize, font);
    return font;
}

// Opens size 24 as a probe; the font stays in the map, and a failure here sets failed_ like any
// other.
bool FontLibrary::available() { return Font(24) != nullptr; }

float FontLibrary::Measure(std::string_view text, int pixelSize) {
    if (text.empty()) return 0.0f;
    TTF_Font* font = Font(pixelSize);
    if (!font) return 0.0f;
    int w = 0, h = 0;
    // A string_view need not end in a null character, which SDL_ttf requires, hence the copy.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float FontLibrary::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    // Without a font the clamped size stands in, so lines still get a usable height.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(ClampSize(pixelSize));
}

const Texture* FontLibrary::Render(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    pixelSize = ClampSize(pixelSize);
    if (const Texture* cached = cache_.Find(text, pixelSize)) return cached;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // White glyphs let one cached image serve every text colour, as the tint is multiplied in when
    // it is drawn.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return cache_.Insert(text, pixelSize, {});  // e.g. only spaces: nothing to draw
    Texture entry{nullptr, nullptr, surface->w, surface->h};
    if (!renderer_) {
        // A surface already in ARGB8888 becomes the entry itself, so the original is freed only
        // when a converted copy took its place.
        entry.surface = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (entry.surface != surface) SDL_FreeSurface(surface);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    if (!entry) {
        spdlog::warn("Text: texture for '{}' could not be created: {}", text, SDL_GetError());
        // Failures are not cached, so the next request tries again.
        return nullptr;
    }
    return cache_.Insert(text, pixelSize, entry);
}

}  // namespace engine
