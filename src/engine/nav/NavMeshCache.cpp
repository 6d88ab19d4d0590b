/*
 * Turns a mesh build's input into a byte string and keeps finished mesh data under it in a small
 * list, oldest first. Lookups compare whole keys rather than hashes, so a match means identical
 * input bytes. One mutex guards the list in lookup, insertion and clearing.
 */
#include "engine/nav/NavMeshCache.h"

#include "engine/core/ProcessReset.h"

namespace engine {
namespace {

void Append(std::string& out, const void* bytes, size_t size) {
    out.append(static_cast<const char*>(bytes), size);
}

// Copies the object's raw bytes, so T must have no padding or pointers; 0.0f and -0.0f give
// different keys, which costs only a cache miss.
template <typename T>
void AppendValue(std::string& out, const T& value) {
    Append(out, &value, sizeof(value));
}

void AppendRects(std::string& out, const std::vector<Rect>& rects) {
    // The count marks where each list ends: without it, one floor rectangle and the same rectangle
    // as an obstacle would give equal keys.
    AppendValue(out, rects.size());
    for (const Rect& r : rects) {
        AppendValue(out, r.x);
        AppendValue(out, r.y);
        AppendValue(out, r.width);
        AppendValue(out, r.height);
    }
}

void AppendPolygons(std::string& out, const std::vector<std::vector<Vec2>>& polygons) {
    AppendValue(out, polygons.size());
    for (const auto& polygon : polygons) {
        AppendValue(out, polygon.size());
        for (const Vec2 p : polygon) {
            AppendValue(out, p.x);
            AppendValue(out, p.y);
        }
    }
}

}  // namespace

// Leaves out settings.crowd, so builds differing only in steering share a key; any new field that
// shapes the mesh must be appended here.
std::string NavMeshCache::KeyOf(const NavMeshSource& source, const NavMeshSettings& settings) {
    std::string key;
    AppendValue(key, settings.cellSize);
    AppendValue(key, settings.agentRadius);
    AppendValue(key, settings.maxEdgeLength);
    AppendValue(key, settings.maxSimplificationError);
    AppendValue(key, settings.maxCells);
    AppendRects(key, source.floorRects);
    AppendPolygons(key, source.floorPolygons);
    AppendRects(key, source.obstacleRects);
    AppendPolygons(key, source.obstaclePolygons);
    AppendRects(key, source.gates);
    return key;
}

std::shared_ptr<const NavMeshData> NavMeshCache::Find(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    for (const auto& [kept, data] : entries_)
        if (kept == key) return data;
    return nullptr;
}

void NavMeshCache::Keep(std::string key, std::shared_ptr<const NavMeshData> data) {
    if (!data) return;
    const std::lock_guard lock(mutex_);
    // Dropping the same key first keeps a replacement from evicting another map: 4 entries become
    // 3, then 4 again.
    std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
    if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
    entries_.emplace_back(std::move(key), std::move(data));
}

void NavMeshCache::Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

NavMeshCache& NavMeshCache::Shared() {
    static NavMeshCache cache;
    // Kept for the process, emptied when an engine is made so each one builds its own meshes.
    static const bool registered =
        ProcessReset::Register("navigation-mesh cache", [] { Shared().Clear(); });
    (void)registered;
    return cache;
}

}  // namespace engine
