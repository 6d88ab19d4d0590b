/*
 * Tries the night sources in a fixed order and returns a pointer into the one that answers, so the
 * result lasts only while that source keeps its data unchanged.
 */
#include "game/level/NightToPlay.h"

#include "game/level/GameManager.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelManager.h"

namespace game {

const LevelConfig* NightToPlay(const LevelContent* content) {
    const GameManager* manager = GameManager::instance();
    if (manager && !manager->level.empty()) return &manager->level;
    if (LevelManager::hasInstance() && !LevelManager::instance()->levels.empty())
        return &LevelManager::instance()->levels.front();
    return content && !content->levels.empty() ? &content->levels.front() : nullptr;
}

}  // namespace game
