/*
 * Fills texture caches past their byte and entry limits and checks which entries remain. Textures
 * without pixels suffice, as the cost follows from width and height.
 */
#include <gtest/gtest.h>

#include "engine/render/TextTextureCache.h"

namespace {

using engine::Texture;
using engine::TextTextureCache;

// Entries without pixels behind them are enough to check the bookkeeping.
Texture Sized(int w, int h) { return {nullptr, nullptr, w, h}; }

TEST(TextTextureCache, EvictsTheLeastRecentlyUsedBeyondItsBounds) {
    // Each 10x10 texture costs 10 * 10 * 4 = 400 bytes, so 1200 bytes hold exactly three and the
    // byte limit acts long before the ten entries.
    TextTextureCache cache(/*maxBytes=*/3 * 100 * 4, /*maxEntries=*/10);
    cache.Insert("a", 20, Sized(10, 10));
    cache.Insert("b", 20, Sized(10, 10));
    cache.Insert("c", 20, Sized(10, 10));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_NE(cache.Find("a", 20), nullptr);  // "a" is now the most recent
    cache.Insert("d", 20, Sized(10, 10));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find("b", 20), nullptr) << "least recently used goes first";
    EXPECT_NE(cache.Find("a", 20), nullptr);
    EXPECT_EQ(cache.Find("a", 21), nullptr) << "size is part of the key";
    EXPECT_EQ(cache.bytes(), 3u * 400u);

    // Here the byte limit is far away, leaving the entry count to evict.
    TextTextureCache small(1u << 20, 2);
    small.Insert("x", 10, Sized(1, 1));
    small.Insert("y", 10, Sized(1, 1));
    small.Insert("z", 10, Sized(1, 1));
    EXPECT_EQ(small.size(), 2u) << "entry count bound";

    TextTextureCache tiny(16, 10);
    tiny.Insert("huge", 99, Sized(100, 100));
    EXPECT_NE(tiny.Find("huge", 99), nullptr) << "the newest entry stays even when oversized";
}

}  // namespace
