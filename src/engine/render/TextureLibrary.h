#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

/// Images (PNG and the other formats SDL2_image reads) loaded once by their path under the
/// assets folder ("sprites/door.png"). Paths that could leave the folder (absolute, "..",
/// backslashes) are refused. A missing or unreadable image is logged once and then returns an
/// empty Texture, so callers draw their fallback instead.
class TextureLibrary {
public:
    /// `renderer` null: images are kept as surfaces for the offscreen rasteriser.
    TextureLibrary(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    const Texture& Get(std::string_view assetPath);
    /// The image in the grey of each pixel's brightness, alpha kept (the interface's greyed
    /// look); loaded and kept apart from the coloured one.
    const Texture& GetGrey(std::string_view assetPath);
    void Clear();
    const std::filesystem::path& root() const { return root_; }
    /// Whether `assetPath` is a relative path that stays inside the assets folder.
    static bool IsSafeAssetPath(std::string_view assetPath);

private:
    const Texture& Load(std::string_view assetPath, bool grey);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine
