#pragma once

#include <memory>
#include <vector>

#include "framework/singletons/MonoSingleton.h"
#include "game/level/LevelConfig.h"

namespace game {

struct LevelContent;

/// The list of nights and the content they are made of; kept across scene changes.
class LevelManager : public framework::MonoSingleton<LevelManager> {
public:
    std::vector<LevelConfig> levels;

    void SetContent(std::shared_ptr<const LevelContent> content);
    const std::shared_ptr<const LevelContent>& content() const { return content_; }

private:
    std::shared_ptr<const LevelContent> content_;
};

}  // namespace game
