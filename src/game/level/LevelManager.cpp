/*
 * Stores the shared content and copies its level list into `levels`; null content leaves the list
 * empty.
 */
#include "game/level/LevelManager.h"

#include "game/level/LevelContent.h"

namespace game {

void LevelManager::SetContent(std::shared_ptr<const LevelContent> content) {
    content_ = std::move(content);
    levels = content_ ? content_->levels : std::vector<LevelConfig>{};
}

}  // namespace game
