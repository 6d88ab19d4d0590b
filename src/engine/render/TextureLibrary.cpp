/*
 * Loads images on first request and keeps the outcome, failures included, until Clear or
 * destruction. Both getters go through Load, which looks in the map, checks the path, decodes the
 * file, greys it if asked, and makes either a texture for the renderer or an ARGB8888 surface. The
 * returned references point into the map: later loads leave them valid, Clear does not. With a
 * renderer, Clear has to run before that renderer is destroyed, because SDL frees its textures
 * along with it.
 */
#include "engine/render/TextureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace engine {

TextureLibrary::TextureLibrary(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), root_(std::move(assetsRoot)) {}

TextureLibrary::~TextureLibrary() {
    Clear();
}

// Judges the text alone and does not touch the disk.
bool TextureLibrary::IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The `<=` gives a trailing slash one more round: for "sprites/" start reaches 8, the length,
    // and the empty last part is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {

/// Turns every pixel of an ARGB8888 surface into the grey of its brightness.
void MakeGrey(SDL_Surface* surface) {
    if (SDL_LockSurface(surface) != 0) return;
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than four times the width, so the step
        // is made in bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives 76745 /
            // 1000 = 76, and white stays 255.
            const uint32_t l = (299 * r + 587 * g + 114 * b + 500) / 1000;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

const Texture& TextureLibrary::Get(std::string_view assetPath) {
    return Load(assetPath, false);
}

const Texture& TextureLibrary::GetGrey(std::string_view assetPath) {
    return Load(assetPath, true);
}

const Texture& TextureLibrary::Load(std::string_view assetPath, bool grey) {
    // A path that passes the check has no colon, so the prefix cannot clash with the key of a
    // loadable coloured image.
    std::string key = grey ? "grey:" + std::string(assetPath) : std::string(assetPath);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Texture loaded;
    if (!IsSafeAssetPath(assetPath)) {
        spdlog::error("Image '{}' refused: not a path inside the assets folder", assetPath);
    } else {
        const std::filesystem::path file = root_ / std::filesystem::path(std::string(assetPath));
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (surface && grey) {
            // MakeGrey reads each pixel as 32-bit ARGB, so other formats are converted first. If
            // that fails, the null surface ends in the error branch below.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            surface = argb;
            if (surface) MakeGrey(surface);
        }
        if (!surface) {
            spdlog::error("Image '{}' could not be loaded: {}", file.string(), IMG_GetError());
        } else {
            loaded.width = surface->w;
            loaded.height = surface->h;
            if (renderer_) {
                loaded.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (loaded.texture) SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
            } else {
                loaded.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            }
            SDL_FreeSurface(surface);
            if (!loaded) {
                spdlog::error("Image '{}' could not be prepared for drawing: {}", file.string(),
                              SDL_GetError());
                // The size was already filled in, so it is reset to make the failed image fully
                // empty.
                loaded = {};
            }
        }
    }
    // Failures are stored too, which is why a bad image is neither retried nor logged again.
    return textures_.emplace(std::move(key), loaded).first->second;
}

void TextureLibrary::Clear() {
    for (auto& [path, texture] : textures_) DestroyTexture(texture);
    textures_.clear();
}

}  // namespace engine
