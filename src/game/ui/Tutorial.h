#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/singletons/MonoSingleton.h"
#include "game/level/TowerType.h"
#include "game/level/TutorialState.h"

namespace engine {
class GameObject;
}

namespace game {

struct EventEndGame;

class Room;
class TutorialMove;

/// The first night's teacher, one per level scene (not kept across scenes). It holds the lesson
/// being taught (`state`, None at the start of every night), the pointing hand in the world and
/// the path hint, and keeps the stored lesson flags of DataTutorial. The lessons, in order: walk
/// to the room, open the first supply crate, upgrade the door, upgrade the computer, then build
/// a gun, an energy generator and a shock engine (those three in any order).
///
/// Everything it shows is shown only on the first night (DataLevel::level() == 0); on a later
/// night the show calls do nothing and the three building questions answer false. Without a
/// player room the hand calls do nothing.
///
/// Winning a night (any night) stores every lesson as done.
///
/// Objects: "Tutorial" holds "HandTut" (the world hand: child 0 "Marker", the frame shown round a
/// cell target; child 1 "Hand", the pulsing hand itself) and "TutorialMove" (the path hint).
class Tutorial : public framework::MonoSingleton<Tutorial> {
public:
    /// How far above a computer the hand points (none in a mirrored room).
    static constexpr float kComputerRaise = 1.0f;

    /// Creates the scene's tutorial on an object named "Tutorial".
    static Tutorial& Create();
    /// The scene's tutorial, or null when there is none (never creates one).
    static Tutorial* Current();
    /// The hints are shown: the player has not passed the first night yet.
    static bool FirstNight();

    TutorialState state() const { return _state; }
    void SetState(TutorialState state);

    /// Shows the path hint from the player to its room (starting its walk), or hides it.
    void ShowTutMove(bool show);
    /// Puts the hand on the player's door, or hides it.
    void ShowTutDoorUpgrade(bool show);
    /// Puts the hand over the player's computer (mirrored unless the room is), or hides it.
    void ShowTutComputerUpgrade(bool show);
    /// Puts the hand, with its cell frame, on the first empty cell of the player's room (it stays
    /// where it was when none is empty), or hides it.
    void ShowTutBuild(bool show);
    /// The player sat down for the first time: the supply-crate lesson begins.
    void StepAirdropSupply();

    /// The gun, energy-generator and shock-engine lessons are being taught: that lesson's flag is
    /// unset, it is the current step, and it is the first night.
    bool IsTutorialGun() const;
    bool IsTutorialEnergy() const;
    bool IsTutorialBTS() const;

    /// A build, device, door or computer panel closed: the hand goes back to the current lesson's
    /// target (the door, the computer, or the first empty cell while a building lesson is left).
    /// Nothing once the night has ended.
    void CheckTutorial();
    /// A device of `type` was built or upgraded through the panels: on the first night, an
    /// untaught gun, energy generator or shock engine stores its lesson and moves on to the next
    /// untaught one of the three; when none is left the whole tutorial is stored as done.
    void CheckTutorialTower(TowerType type);
    /// Whether a tap on the player's "Cell", "Door" or "Computer" goes through: always once the
    /// tutorial is done, otherwise only on the current lesson's target.
    bool AllowsTap(std::string_view tag) const;

    engine::GameObject* handTut() const { return _handTut.Get(); }
    /// The frame the hand shows round a cell target (the hand's first child).
    engine::GameObject* handMarker() const;
    TutorialMove* tutorialMove() const { return _tutorialMove.Get(); }
    /// Whether the world hand is up, and what it points at ("door", "computer", "cell", or ""
    /// while hidden).
    bool handShown() const;
    const std::string& handTarget() const { return handTarget_; }

    bool Inspect(nlohmann::json& out) const override;

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

private:
    /// The night ended: a win stores all five lesson flags.
    void StaticBus_EndGame(const game::EventEndGame& event);
    void BuildHand();
    void BuildMove();
    /// Places the hand at `world` with horizontal scale `scaleX`, the cell frame shown or not.
    void PlaceHand(engine::Vec2 world, float scaleX, bool marker, const char* target);
    void HideHand();
    /// The room the player is meant to take: its own once it sits, else the first room (in the
    /// level's order) that no character holds or walks to.
    Room* RoomOfPlayer(bool includeFree) const;

    TutorialState _state = TutorialState::None;
    engine::Handle<TutorialMove> _tutorialMove;
    engine::Handle<engine::GameObject> _handTut;
    std::string handTarget_;
};

/// A lesson's name in dumps and log lines ("DoorUpgrade", ...).
std::string_view ToString(TutorialState state);

}  // namespace game
