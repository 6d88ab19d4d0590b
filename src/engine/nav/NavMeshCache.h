#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

/// The meshes built so far in this process, by (source, settings), so that loading a map again
/// (the next night, a reloaded scene) starts from the kept data instead of running Recast once
/// more. Holds the few maps last built; only meshes that came out non-empty are kept.
class NavMeshCache {
public:
    /// Maps kept at most; the one built longest ago goes first.
    static constexpr size_t kCapacity = 4;

    /// The whole input of a build as bytes: equal keys build equal meshes.
    static std::string KeyOf(const NavMeshSource& source, const NavMeshSettings& settings);

    /// The data kept for `key`, or null.
    std::shared_ptr<const NavMeshData> Find(const std::string& key) const;
    void Keep(std::string key, std::shared_ptr<const NavMeshData> data);
    void Clear();

    /// The process's cache, used by NavMesh::Build.
    static NavMeshCache& Shared();

private:
    mutable std::mutex mutex_;  // scenes may load off the main thread
    std::vector<std::pair<std::string, std::shared_ptr<const NavMeshData>>> entries_;
};

}  // namespace engine
