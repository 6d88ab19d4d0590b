#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

/// Least-recently-used store of rendered lines of text (white glyphs on transparent pixels) keyed by (string, pixel size), bounded by
/// total pixel bytes and by entry count; evicted textures are destroyed. Colour is not part of
/// the key: the glyphs are white and tinted at draw time, so one texture serves every colour.
class TextTextureCache {
public:
    TextTextureCache(size_t maxBytes, size_t maxEntries);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    /// The cached texture, marked as most recently used; null when absent.
    const Texture* Find(std::string_view text, int pixelSize);
    /// Takes ownership of `texture` and evicts old entries beyond the bounds.
    const Texture* Insert(std::string_view text, int pixelSize, Texture texture);
    void Clear();

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>{}(k.text) ^ (static_cast<size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Entry {
        Key key;
        Texture texture;
        size_t bytes;
    };
    void EvictBeyondBounds();

    size_t maxBytes_;
    size_t maxEntries_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
