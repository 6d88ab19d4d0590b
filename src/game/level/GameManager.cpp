/*
 * Sets the frame rate when the singleton wakes, and reopens the daily gift once the configured
 * period has passed.
 */
#include "game/level/GameManager.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "game/data/DataDailyGift.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelManager.h"

namespace game {

int GameManager::indexLevel = 0;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr size_t kCharacterCapacity = 6;

int64_t DailyGiftPeriod() {
    // Without a level manager or content, the struct's default of 86400 seconds applies.
    if (LevelManager::hasInstance())
        if (const auto& content = LevelManager::instance()->content())
            return content->factory.timeResetDailyGift;
    return FactoryConfig{}.timeResetDailyGift;
}

}  // namespace

void GameManager::Awake() {
    MonoSingleton::Awake();
    if (!isSingletonInstance()) return;
    characterGameplays.reserve(kCharacterCapacity);
    // The engine reads one pointer for gameplay (the first touch), so multi-touch is off already.
    engine::Engine::Get().application().SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::CheckResetDailyGift() {
    CheckResetDailyGift(DateTimeTicks::FromTimePoint(std::chrono::system_clock::now()));
}

void GameManager::CheckResetDailyGift(DateTimeTicks::DateTime now) {
    // The cast drops fractions: 86399.9 seconds count as 86399, still short of a period of 86400.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(now - DataDailyGift::time());
    if (elapsed.count() < DailyGiftPeriod()) return;
    // The next period runs from now, so several missed periods give one reset.
    DataDailyGift::SetTime(now);
    DataDailyGift::recieved().SetValue(false);
}

}  // namespace game
