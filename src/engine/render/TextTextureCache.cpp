/*
 * Keeps text textures in a list ordered by use, with a map from key to list position. List, map
 * and byte total must change together. Returned pointers lead into list nodes: they survive
 * reordering, but not eviction, replacement or Clear.
 */
#include "engine/render/TextTextureCache.h"


namespace engine {

TextTextureCache::TextTextureCache(size_t maxBytes, size_t maxEntries)
    : maxBytes_(maxBytes), maxEntries_(maxEntries > 0 ? maxEntries : 1) {}

TextTextureCache::~TextTextureCache() { Clear(); }

const Texture* TextTextureCache::Find(std::string_view text, int pixelSize) {
    const auto it = index_.find(Key{std::string(text), pixelSize});
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the map stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->texture;
}

const Texture* TextTextureCache::Insert(std::string_view text, int pixelSize, Texture texture) {
    Key key{std::string(text), pixelSize};
    // The old entry goes first, because emplace would not overwrite its map slot and its bytes
    // would be counted twice.
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        DestroyTexture(it->second->texture);
        entries_.erase(it->second);
        index_.erase(it);
    }
    const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
    entries_.push_front({key, texture, bytes});
    index_.emplace(std::move(key), entries_.begin());
    bytes_ += bytes;
    EvictBeyondBounds();
    return &entries_.front().texture;
}

void TextTextureCache::EvictBeyondBounds() {
    // The newest entry always stays, even when it alone exceeds the byte bound.
    while (entries_.size() > 1 && (bytes_ > maxBytes_ || entries_.size() > maxEntries_)) {
        Entry& old = entries_.back();
        bytes_ -= old.bytes;
        DestroyTexture(old.texture);
        // The key lives inside the entry, so the map is updated before the entry is popped.
        index_.erase(old.key);
        entries_.pop_back();
    }
}

void TextTextureCache::Clear() {
    for (Entry& e : entries_) DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
