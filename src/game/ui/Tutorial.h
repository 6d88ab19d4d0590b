#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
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
    /// What the camera keeps on screen round a lesson's target, world units: the world hand
    /// (fingertip at its origin, drawn up and to the side it faces), half a door with its bar
    /// and marker, half a computer with its marker, half a cell with its frame, and the waiting
    /// crate with its parachute and the hand under it.
    static constexpr engine::Rect kHandExtent{-0.5f, -0.4f, 1.6f, 2.0f};
    static constexpr engine::Vec2 kHalfDoor{1.3f, 0.9f};
    static constexpr engine::Vec2 kHalfComputer{1.0f, 0.9f};
    static constexpr engine::Vec2 kHalfCell{0.6f, 0.6f};
    static constexpr engine::Rect kCrateExtent{-1.4f, -2.8f, 2.8f, 5.6f};
    /// A refused tap's pulse: the hand grows by this factor and back, each way in this time.
    static constexpr float kNudgeScale = 1.35f;
    static constexpr float kNudgeSeconds = 0.15f;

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
    /// A tap the lesson refused: the current lesson's hand (the crate's during the crate lesson)
    /// gives a quick pulse and its target is brought back on screen.
    void TapRefused(std::string_view tag);
    /// Refused taps answered with a pulse so far.
    int nudges() const { return nudges_; }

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
    /// Places the hand at `world` with horizontal scale `scaleX`, the cell frame shown or not,
    /// and brings it on screen with the thing it points at (`halfTarget` either side of
    /// `target`, world units).
    void PlaceHand(engine::Vec2 world, float scaleX, bool marker, const char* target,
                   engine::Vec2 targetAt, engine::Vec2 halfTarget);
    /// Brings the supply crate's waiting point, with its hand, on screen.
    void ShowCrateOnScreen() const;
    void HideHand();
    /// The room the player is meant to take: its own once it sits, else the first room (in the
    /// level's order) that no character holds or walks to.
    Room* RoomOfPlayer(bool includeFree) const;

    /// The quick pulse of `hand` (restarted from its resting scale).
    void Nudge(engine::GameObject& hand);

    TutorialState _state = TutorialState::None;
    engine::Rect handBox_{};  // what the camera was last asked to show round the world hand
    engine::TweenHandle nudge_;
    engine::Handle<engine::GameObject> nudged_;
    engine::Vec3 nudgedScale_{1.0f, 1.0f, 1.0f};
    int nudges_ = 0;
    engine::Handle<TutorialMove> _tutorialMove;
    engine::Handle<engine::GameObject> _handTut;
    std::string handTarget_;
};

/// A lesson's name in dumps and log lines ("DoorUpgrade", ...).
std::string_view ToString(TutorialState state);

}  // namespace game
