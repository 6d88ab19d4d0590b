/*
 * Frees both SDL handles and resets the struct, so a repeated call on the same object does
 * nothing.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

void DestroyTexture(Texture& texture) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
    if (texture.surface) SDL_FreeSurface(texture.surface);
    texture = Texture{};
}

}  // namespace engine
