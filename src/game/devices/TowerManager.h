#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/singletons/MonoSingleton.h"
#include "game/level/TowerTemplate.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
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
    Tower* Create(TowerType type, engine::GameObject& parent) const;

protected:
    bool dontDestroyOnLoad() const override { return false; }

private:
    std::vector<TowerTemplate> _towers;
    std::map<TowerType, size_t> _towerDict;
};

}  // namespace game
