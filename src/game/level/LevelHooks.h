#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/level/TowerType.h"
#include "game/level/TutorialState.h"

namespace engine {
class Transform;
}

namespace game {

/// What the level asks of the screens around it (camera, tutorial, effects, sound), kept as
/// an interface so the level runs without them (headless simulations, unit tests). The level
/// scene's interface installs real ones; each call is a no-op by default.
class LevelCameraHooks {
public:
    virtual ~LevelCameraHooks() = default;
    /// Starts the opening zoom; `onDone` must be called when it ends (then Gameplay::OnReaddy).
    virtual void StartOpeningZoom(std::function<void()> onDone) { onDone(); }
    /// Moves the camera to a point (only in play).
    virtual void MoveTo(engine::Vec2 /*world*/) {}
    virtual void ClearFollow() {}
    /// The tutorial's placement when the player first sits down.
    virtual void TutorialPlacement() {}
};

class LevelTutorialHooks {
public:
    virtual ~LevelTutorialHooks() = default;
    virtual void ShowTutMove(bool /*show*/) {}
    virtual void ShowTutBuild(bool /*show*/) {}
    virtual void ShowTutDoorUpgrade(bool /*show*/) {}
    virtual void ShowTutComputerUpgrade(bool /*show*/) {}
    /// Moves the tutorial to its supply-crate step.
    virtual void StepAirdropSupply() {}
    /// Whether the current tutorial step lets taps on this kind through ("Cell", "Door",
    /// "Computer"). Without a tutorial every tap is refused while it is incomplete.
    virtual bool AllowsTap(const char* /*tag*/) const { return false; }
    /// The first night's lessons are under way and not all done: the night's play (bosses sent
    /// out, the survival clock) waits at the end of the ready countdown until the last one is.
    virtual bool LessonsPending() const { return false; }
    /// A tap on the player's own "Cell", "Door" or "Computer" was refused by the lesson: show
    /// the player what comes first.
    virtual void TapRefused(const char* /*tag*/) {}

    // What the build and upgrade panels ask and tell (without a tutorial nothing is taught).
    /// The lesson being taught.
    virtual TutorialState state() const { return TutorialState::None; }
    virtual void SetState(TutorialState /*state*/) {}
    /// A build, device, door or computer panel closed: the world hand returns to the current
    /// lesson's target.
    virtual void CheckTutorial() {}
    /// The gun, energy-generator and shock-engine building lessons are being taught.
    virtual bool IsTutorialGun() const { return false; }
    virtual bool IsTutorialEnergy() const { return false; }
    virtual bool IsTutorialBTS() const { return false; }
    /// A build or upgrade of a device of that kind went through in the panels: the building
    /// lessons' bookkeeping.
    virtual void CheckTutorialTower(TowerType /*type*/) {}
};

class LevelFxHooks {
public:
    virtual ~LevelFxHooks() = default;
    virtual void GoldPopup(engine::Vec2 /*world*/, int /*amount*/) {}
    virtual void EnergyPopup(engine::Vec2 /*world*/, int /*amount*/) {}
    virtual void UpgradeEffect(engine::Vec2 /*world*/, float /*scale*/) {}
    virtual void PlayItemUpgrade() {}
    virtual void PlayWalk() {}
};

}  // namespace game
