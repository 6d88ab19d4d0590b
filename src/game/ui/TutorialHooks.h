#pragma once

#include "engine/core/Handle.h"
#include "game/level/LevelHooks.h"

namespace game {

class Tutorial;

/// What the night and its panels ask of the first night's teacher, answered by the scene's
/// Tutorial. Installed into Gameplay with SetTutorialHooks. Once the tutorial is gone nothing is
/// taught and, while the tutorial is not done, taps are refused.
class TutorialHooks : public LevelTutorialHooks {
public:
    explicit TutorialHooks(Tutorial& tutorial);

    void ShowTutMove(bool show) override;
    void ShowTutBuild(bool show) override;
    void ShowTutDoorUpgrade(bool show) override;
    void ShowTutComputerUpgrade(bool show) override;
    void StepAirdropSupply() override;
    bool AllowsTap(const char* tag) const override;
    bool LessonsPending() const override;
    void TapRefused(const char* tag) override;
    TutorialState state() const override;
    void SetState(TutorialState state) override;
    void CheckTutorial() override;
    bool IsTutorialGun() const override;
    bool IsTutorialEnergy() const override;
    bool IsTutorialBTS() const override;
    void CheckTutorialTower(TowerType type) override;

private:
    engine::Handle<Tutorial> tutorial_;
};

}  // namespace game
