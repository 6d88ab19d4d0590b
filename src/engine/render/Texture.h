#pragma once

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A loaded image or rendered text. With a GPU or SDL renderer it is an SDL_Texture; in
/// offscreen mode, where frames are rasterised in memory, it is an ARGB8888 SDL_Surface.
/// Empty when loading failed.
struct Texture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr || surface != nullptr; }
};

/// Frees whatever the texture holds and empties it.
void DestroyTexture(Texture& texture);

}  // namespace engine
