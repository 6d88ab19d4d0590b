#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/singletons/MonoSingleton.h"
#include "game/level/TowerTemplate.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
class SkeletonData;
}  // namespace engine

namespace framework {
class PoolManager;
}

namespace game {

class Tower;

/// The level scene's registry of device templates, one per kind; builds devices onto cells.
class TowerManager : public framework::MonoSingleton<TowerManager> {
public:
    /// Replaces the templates (one per kind; a second template of a kind is an authoring error,
    /// logged and skipped).
    void SetTemplates(const std::vector<TowerTemplate>& towers);
    /// The template of a kind, or null (logged) when the kind has none.
    const TowerTemplate* Get(TowerType type) const;
    /// Creates a device of that kind as a child of `parent`, configured from its template.
    ///
    /// The object is named after the kind ("Gun", "Atm4") and carries the kind's component, an
    /// engine::SkeletonAnimation (anim/tower_<Kind>.json when the content has one, else a plain
    /// skeleton with the template's level skins and the kind's animations) and, for the gun, an
    /// engine::AudioSource. Null (logged) when the kind has no template.
    Tower* Create(TowerType type, engine::GameObject& parent) const;
    const std::vector<TowerTemplate>& templates() const { return _towers; }

    /// Adds the device kinds of the shared pool that are not laid out yet: the gun's bullets
    /// (group 1, entries 1 .. gunLevels, one look per gun level) and the upgrade hint (group 2,
    /// entry 1). For set-ups without the level scene's authored pool layout (tests, tools); call
    /// before the pool's first frame, which makes the copies.
    static void AddPoolTemplates(framework::PoolManager& pool, int gunLevels);

protected:
    bool dontDestroyOnLoad() const override { return false; }

private:
    std::shared_ptr<const engine::SkeletonData> Skeleton(const TowerTemplate& tpl) const;

    std::vector<TowerTemplate> _towers;
    std::map<TowerType, size_t> _towerDict;
    mutable std::map<TowerType, std::shared_ptr<const engine::SkeletonData>> _skeletons;
};

}  // namespace game
