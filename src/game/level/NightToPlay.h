#pragma once

namespace game {

struct LevelConfig;
struct LevelContent;

/// The night a level scene plays: the chosen one (GameManager.level), else the first of the
/// night list (LevelManager), else the first night of `content`; null when there is none.
const LevelConfig* NightToPlay(const LevelContent* content = nullptr);

}  // namespace game
