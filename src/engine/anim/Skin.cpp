/*
 * Looks parts up by slot name and merges skins; a found part stays owned by its skin.
 */
#include "engine/anim/Skin.h"

namespace engine {

const SkinPart* Skin::Find(std::string_view slot) const {
    const auto it = parts_.find(slot);
    return it == parts_.end() ? nullptr : &it->second;
}

void Skin::Combine(const Skin& other) {
    for (const auto& [slot, part] : other.parts_) parts_[slot] = part;
}

}  // namespace engine
