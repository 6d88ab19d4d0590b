/*
 * Leads the player through the first night with a pointing hand, a laid-out walk and a gate on
 * taps. The current step lives in _state, while finished lessons are stored in DataTutorial and
 * outlast it. Show methods find their target in the player's room and pass it to PlaceHand, which
 * also asks the camera to bring hand and target on screen. CheckTutorial shows the current step's
 * hand again, and CheckTutorialTower stores a building lesson and moves on to the next. Showing is
 * limited to level 0, but AllowsTap looks only at the stored flag and the step.
 */
#include "game/ui/Tutorial.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataLevel.h"
#include "game/data/DataTutorial.h"
#include "game/events/GameEvents.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/CameraManager.h"
#include "game/ui/Hand.h"
#include "game/ui/TutorialMove.h"
#include "game/ui/TutorialView.h"

namespace game {

namespace {

/// One of the three building lessons: the device it teaches, its stored flag and its step.
struct BuildLesson {
    TowerType type;
    bool (*done)();
    void (*store)(bool);
    TutorialState step;
};

// The order of the table is the teaching order: CheckTutorialTower takes the first entry not yet
// done. A static table returned by reference also keeps each entry's address fixed, which that
// method's comparison needs.
const std::array<BuildLesson, 3>& BuildLessons() {
    static const std::array<BuildLesson, 3> kLessons = {{
        {TowerType::Gun, &DataTutorial::completeTutBuildGun, &DataTutorial::SetCompleteTutBuildGun,
         TutorialState::BuildGun},
        {TowerType::EnergyGenerator, &DataTutorial::completeTutBuildEnergy,
         &DataTutorial::SetCompleteTutBuildEnergy, TutorialState::BuildEnergy},
        {TowerType::ShockEngine, &DataTutorial::completeTutBuildBTS,
         &DataTutorial::SetCompleteTutBuildBTS, TutorialState::BuildBTS},
    }};
    return kLessons;
}

bool AllBuildLessonsDone() {
    return DataTutorial::completeTutBuildGun() && DataTutorial::completeTutBuildEnergy() &&
           DataTutorial::completeTutBuildBTS();
}

Player* ThePlayer() {
    Gameplay* gameplay = Gameplay::Current();
    return gameplay ? gameplay->player.Get() : nullptr;
}

/// Whether a bot holds this room's computer or is on its way to it.
bool TakenByABot(const Room& room) {
    const Gameplay* gameplay = Gameplay::Current();
    const Computer* computer = room.computer.Get();
    if (!gameplay || !computer) return true;
    if (const Character* sitting = computer->character.Get(); sitting && !sitting->isPlayer)
        return true;
    return std::any_of(gameplay->bots.begin(), gameplay->bots.end(), [computer](const auto& b) {
        return b.Get() && b->computerTarget.Get() == computer;
    });
}

/// The walk from `from` to `to`: the navigation mesh's path when it finds one, otherwise along
/// the corridor to below (or above) `door`, through it and on to `to`.
std::vector<engine::Vec2> WalkPath(engine::Vec2 from, engine::Vec2 door, engine::Vec2 to) {
    if (const auto* nav = engine::Engine::Get().GetSystem<engine::NavigationSystem>()) {
        std::vector<engine::Vec2> path = nav->navMesh().FindPath(from, to);
        // A path of fewer than two points has no stretch to walk, so the hand-made route is used
        // instead.
        if (path.size() >= 2) return path;
    }
    // The corner keeps the start's height and takes the door's x. From (2, 0) through a door at
    // (5, 3) to (5, 6), the route is (2, 0), (5, 0), (5, 3), (5, 6).
    return {from, {door.x, from.y}, door, to};
}

}  // namespace

std::string_view ToString(TutorialState state) {
    switch (state) {
        case TutorialState::None:
            return "None";
        case TutorialState::AirdropSupply:
            return "AirdropSupply";
        case TutorialState::DoorUpgrade:
            return "DoorUpgrade";
        case TutorialState::ComputerUpgrade:
            return "ComputerUpgrade";
        case TutorialState::BuildGun:
            return "BuildGun";
        case TutorialState::BuildEnergy:
            return "BuildEnergy";
        case TutorialState::BuildBTS:
            return "BuildBTS";
        case TutorialState::Complete:
            return "Complete";
    }
    return "?";
}

// --- set-up --------------------------------------------------------------------------------

Tutorial& Tutorial::Create() {
    return engine::GameObject::Create("Tutorial").AddComponent<Tutorial>();
}

Tutorial* Tutorial::Current() {
    return hasInstance() ? instance() : nullptr;
}

bool Tutorial::FirstNight() {
    return DataLevel::level().value() == 0;
}

void Tutorial::Awake() {
    MonoSingleton<Tutorial>::Awake();
    // An instance that is not the singleton stops here, so it builds no second hand or walk and
    // does not hear the end of the night.
    if (!isSingletonInstance()) return;
    BuildHand();
    BuildMove();
    framework::StaticBus<game::EventEndGame>::Subscribe(this, &Tutorial::StaticBus_EndGame);
}

void Tutorial::OnDestroy() {
    MonoSingleton<Tutorial>::OnDestroy();
    framework::StaticBus<game::EventEndGame>::Unsubscribe(this, &Tutorial::StaticBus_EndGame);
}

void Tutorial::StaticBus_EndGame(const game::EventEndGame&) {
    // A lost night changes no flag, so lessons stored so far stay stored and the others can still
    // be taught.
    if (!Gameplay::isWin) return;
    DataTutorial::SetCompleteTut(true);
    DataTutorial::SetCompleteTutAirdrop(true);
    DataTutorial::SetCompleteTutBuildGun(true);
    DataTutorial::SetCompleteTutBuildEnergy(true);
    DataTutorial::SetCompleteTutBuildBTS(true);
    spdlog::info("tutorial: the won night stores every lesson");
}

void Tutorial::BuildHand() {
    engine::GameObject& root = engine::GameObject::Create("HandTut", &gameObject());
    // The marker must be created before the hand: handMarker finds it as the root's first child,
    // not by name. Both hang under one root, so PlaceHand moves and mirrors them together, while
    // the marker can be switched off alone.
    engine::GameObject& marker = engine::GameObject::Create("Marker", &root);
    TutorialView::DressMarker(marker);
    marker.SetActive(false);
    engine::GameObject& hand = engine::GameObject::Create("Hand", &root);
    TutorialView::DressHand(hand);
    hand.AddComponent<Hand>();
    root.SetActive(false);
    _handTut = &root;
}

void Tutorial::BuildMove() {
    engine::GameObject& object = engine::GameObject::Create("TutorialMove", &gameObject());
    _tutorialMove = &object.AddComponent<TutorialMove>();
}

// --- the lesson ----------------------------------------------------------------------------

void Tutorial::SetState(TutorialState state) {
    // Setting the same step again is silent, so the log shows real changes only.
    if (state == _state) return;
    spdlog::info("tutorial: {} -> {}", ToString(_state), ToString(state));
    _state = state;
}

void Tutorial::StepAirdropSupply() {
    SetState(TutorialState::AirdropSupply);
    if (FirstNight()) ShowCrateOnScreen();
}

void Tutorial::ShowCrateOnScreen() const {
    const Gameplay* gameplay = Gameplay::Current();
    const AirdropSupply* crate = gameplay ? gameplay->airdropSupply.Get() : nullptr;
    if (!crate || !CameraManager::hasInstance()) return;
    // The first crate stops this far down its fall and waits there for its tap.
    const engine::Vec2 wait =
        crate->startPosition() - engine::Vec2{0.0f, AirdropSupply::kTutorialStopDepth};
    CameraManager::instance()->ShowOnScreen({wait.x + kCrateExtent.x, wait.y + kCrateExtent.y,
                                             kCrateExtent.width, kCrateExtent.height});
}

// True only while all three hold: the lesson is not stored, it is the current step, and this is
// the first night. The two checks below follow the same pattern.
bool Tutorial::IsTutorialGun() const {
    return !DataTutorial::completeTutBuildGun() && _state == TutorialState::BuildGun &&
           FirstNight();
}

bool Tutorial::IsTutorialEnergy() const {
    return !DataTutorial::completeTutBuildEnergy() && _state == TutorialState::BuildEnergy &&
           FirstNight();
}

bool Tutorial::IsTutorialBTS() const {
    return !DataTutorial::completeTutBuildBTS() && _state == TutorialState::BuildBTS &&
           FirstNight();
}

// Once the whole tutorial is stored, every tag passes. Before that a tag passes only in its own
// step, so in None or AirdropSupply cells, doors and computers are all refused, and so is any
// unknown tag.
bool Tutorial::AllowsTap(std::string_view tag) const {
    if (DataTutorial::completeTut()) return true;
    if (tag == "Cell")
        return _state == TutorialState::BuildGun || _state == TutorialState::BuildEnergy ||
               _state == TutorialState::BuildBTS;
    if (tag == "Door") return _state == TutorialState::DoorUpgrade;
    if (tag == "Computer") return _state == TutorialState::ComputerUpgrade;
    return false;
}

// Answers a refused tap by pulsing the hand that shows the right place, after bringing it back on
// screen. In the airdrop step that is the crate's own hand; otherwise it is this tutorial's. With
// no visible hand nothing pulses and nudges_ does not count the tap.
void Tutorial::TapRefused(std::string_view) {
    if (!FirstNight()) return;
    engine::GameObject* hand = nullptr;
    if (_state == TutorialState::AirdropSupply) {
        const Gameplay* gameplay = Gameplay::Current();
        const AirdropSupply* crate = gameplay ? gameplay->airdropSupply.Get() : nullptr;
        hand = crate ? crate->_handTut.Get() : nullptr;
        if (hand && hand->activeInHierarchy()) ShowCrateOnScreen();
    } else if (handShown()) {
        hand = _handTut.Get();
        if (CameraManager::hasInstance()) CameraManager::instance()->ShowOnScreen(handBox_);
    }
    if (!hand || !hand->activeInHierarchy()) return;
    Nudge(*hand);
    ++nudges_;
}

void Tutorial::Nudge(engine::GameObject& hand) {
    // A pulse cut short by the next one must not leave the hand grown.
    if (nudge_.IsActive()) {
        nudge_.Kill();
        if (engine::GameObject* last = nudged_.Get()) last->transform().SetLocalScale(nudgedScale_);
    }
    nudged_ = &hand;
    // Read only after an interrupted pulse has been undone, so this is the resting scale. Reading
    // it mid-pulse would make each quick tap start from a larger hand. The sign is kept, so a
    // mirrored hand pulses mirrored.
    nudgedScale_ = hand.transform().localScale();
    nudge_ = engine::Tween::Scale(hand.transform(), nudgedScale_ * kNudgeScale, kNudgeSeconds)
                 .SetEase(engine::Ease::OutQuad)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .SetTarget(&hand);
}

// Shows the hand that fits the current step, for instance after the device panel closes. Steps
// other than the computer and the door fall to the building hand, which is hidden once all three
// lessons are stored. After the end of the game nothing is touched.
void Tutorial::CheckTutorial() {
    const Gameplay* gameplay = Gameplay::Current();
    if (gameplay && gameplay->state == GameState::EndGame) return;
    switch (_state) {
        case TutorialState::ComputerUpgrade:
            ShowTutComputerUpgrade(true);
            return;
        case TutorialState::DoorUpgrade:
            ShowTutDoorUpgrade(true);
            return;
        default:
            ShowTutBuild(!AllBuildLessonsDone());
            return;
    }
}

// Lessons may be finished in any order. If the generator is built first, its flag is stored and
// the gun becomes the next step; building the gun then leads to the shock engine. A kind without a
// lesson, or one already taught, changes nothing, so further devices of that kind do not move the
// step.
void Tutorial::CheckTutorialTower(TowerType type) {
    if (!FirstNight()) return;
    const auto& lessons = BuildLessons();
    const auto built = std::find_if(lessons.begin(), lessons.end(),
                                    [type](const BuildLesson& l) { return l.type == type; });
    if (built == lessons.end() || built->done()) return;
    built->store(true);
    spdlog::info("tutorial: {} lesson stored", ToString(built->step));
    // The two other lessons, in their order: the first untaught one is next.
    for (const BuildLesson& other : lessons) {
        if (&other == &*built || other.done()) continue;
        SetState(other.step);
        ShowTutBuild(true);
        return;
    }
    if (!DataTutorial::completeTut()) {
        // This flag is what opens AllowsTap to every tag, so it is set only when no building
        // lesson is left.
        DataTutorial::SetCompleteTut(true);
        spdlog::info("tutorial: complete");
    }
    SetState(TutorialState::Complete);
    HideHand();
}

// --- showing -------------------------------------------------------------------------------

Room* Tutorial::RoomOfPlayer(bool includeFree) const {
    const Player* player = ThePlayer();
    if (!player) return nullptr;
    if (Room* own = player->room.Get()) return own;
    if (!includeFree) return nullptr;
    const Gameplay* gameplay = Gameplay::Current();
    const Level* level = gameplay ? gameplay->level.Get() : nullptr;
    if (!level) return nullptr;
    for (const auto& handle : level->rooms)
        if (Room* room = handle.Get(); room && !TakenByABot(*room)) return room;
    return nullptr;
}

void Tutorial::ShowTutMove(bool show) {
    if (!FirstNight()) return;
    TutorialMove* move = _tutorialMove.Get();
    if (!move) return;
    if (!show) {
        move->Show(false);
        return;
    }
    const Player* player = ThePlayer();
    const Room* room = RoomOfPlayer(true);
    const Computer* computer = room ? room->computer.Get() : nullptr;
    // Without a player or a computer to walk to, the walk is left as it was, neither laid nor
    // hidden.
    if (!player || !computer) return;
    const engine::Vec2 to = computer->transform().position().xy();
    const Door* door = room->door.Get();
    // Without a door the target stands in for it, so the fallback route still ends at the
    // computer.
    const engine::Vec2 gap = door ? door->transform().position().xy() : to;
    move->Lay(WalkPath(player->transform().position().xy(), gap, to));
    move->Show(true);
}

void Tutorial::ShowTutDoorUpgrade(bool show) {
    if (!FirstNight()) return;
    if (!show) {
        HideHand();
        return;
    }
    // Only a room the player already holds counts; otherwise the hand is left as it was.
    const Room* room = RoomOfPlayer(false);
    const Door* door = room ? room->door.Get() : nullptr;
    if (!door) return;
    const engine::Vec2 at = door->transform().position().xy();
    PlaceHand(at, 1.0f, false, "door", at, kHalfDoor);
}

void Tutorial::ShowTutComputerUpgrade(bool show) {
    if (!FirstNight()) return;
    if (!show) {
        HideHand();
        return;
    }
    const Room* room = RoomOfPlayer(false);
    const Computer* computer = room ? room->computer.Get() : nullptr;
    if (!computer) return;
    const engine::Vec2 seat = computer->transform().position().xy();
    engine::Vec2 at = seat;
    // In a room that is not reversed the hand is raised and mirrored; in a reversed one it sits on
    // the seat unmirrored. The target box stays around the seat either way, so the camera shows
    // the computer itself and not just the raised hand.
    at.y += room->reverse ? 0.0f : kComputerRaise;
    PlaceHand(at, room->reverse ? 1.0f : -1.0f, false, "computer", seat, kHalfComputer);
}

void Tutorial::ShowTutBuild(bool show) {
    if (!FirstNight()) return;
    if (!show) {
        HideHand();
        return;
    }
    const Room* room = RoomOfPlayer(false);
    if (!room) return;
    for (const auto& handle : room->cells) {
        const Cell* cell = handle.Get();
        // The first free cell in the room's order gets the hand, so it moves on to the next one
        // when that cell is built on.
        if (!cell || cell->towerCurrent) continue;
        const engine::Vec2 at = cell->transform().position().xy();
        PlaceHand(at, 1.0f, true, "cell", at, kHalfCell);
        return;
    }
    // Every cell holds a device: the hand stays where it was.
    if (engine::GameObject* hand = _handTut.Get()) {
        hand->SetActive(true);
        if (handTarget_.empty()) handTarget_ = "cell";
    }
}

// Moves the hand to a spot, then joins its box with the target's so the camera can show both. The
// joined box is kept in handBox_, which TapRefused uses to bring the same view back.
void Tutorial::PlaceHand(engine::Vec2 world, float scaleX, bool marker, const char* target,
                         engine::Vec2 targetAt, engine::Vec2 halfTarget) {
    engine::GameObject* hand = _handTut.Get();
    if (!hand) return;
    // Must come before the scale is set, or the running pulse would go on writing sizes based on
    // the old one. A pulse on the crate's hand is left alone.
    if (nudged_.Get() == hand) nudge_.Kill();  // the new scale stands
    hand->transform().SetPosition({world.x, world.y, 0.0f});
    hand->transform().SetLocalScale({scaleX, 1.0f, 1.0f});
    if (engine::GameObject* frame = handMarker()) frame->SetActive(marker);
    hand->SetActive(true);
    handTarget_ = target;
    if (!CameraManager::hasInstance()) return;
    // The hand's extent, mirrored with the hand, joined with the target's.
    const float handLeft = scaleX >= 0.0f ? kHandExtent.x : -(kHandExtent.x + kHandExtent.width);
    const float left = std::min(world.x + handLeft, targetAt.x - halfTarget.x);
    const float right = std::max(world.x + handLeft + kHandExtent.width, targetAt.x + halfTarget.x);
    const float bottom = std::min(world.y + kHandExtent.y, targetAt.y - halfTarget.y);
    const float top =
        std::max(world.y + kHandExtent.y + kHandExtent.height, targetAt.y + halfTarget.y);
    handBox_ = {left, bottom, right - left, top - bottom};
    CameraManager::instance()->ShowOnScreen(handBox_);
}

void Tutorial::HideHand() {
    if (engine::GameObject* hand = _handTut.Get()) hand->SetActive(false);
    handTarget_.clear();
}

engine::GameObject* Tutorial::handMarker() const {
    const engine::GameObject* hand = _handTut.Get();
    if (!hand || hand->transform().childCount() == 0) return nullptr;
    return &hand->transform().GetChild(0)->gameObject();
}

// Looks at the hand's own switch, not at its parents, while TapRefused also demands that it is
// active in the hierarchy.
bool Tutorial::handShown() const {
    const engine::GameObject* hand = _handTut.Get();
    return hand && hand->activeSelf();
}

bool Tutorial::Inspect(nlohmann::json& out) const {
    out["state"] = std::string(ToString(_state));
    out["completeTut"] = DataTutorial::completeTut();
    out["completeTutAirdrop"] = DataTutorial::completeTutAirdrop();
    out["completeTutBuildGun"] = DataTutorial::completeTutBuildGun();
    out["completeTutBuildEnergy"] = DataTutorial::completeTutBuildEnergy();
    out["completeTutBuildBTS"] = DataTutorial::completeTutBuildBTS();
    out["hand"] = handShown();
    out["nudges"] = nudges_;
    out["handTarget"] = handTarget_;
    // Position, scale and marker are written only while the hand is shown, so a reader must expect
    // these keys to be absent.
    if (const engine::GameObject* hand = _handTut.Get(); hand && handShown()) {
        const engine::Vec3 at = hand->transform().position();
        out["handPosition"] = {at.x, at.y};
        out["handScaleX"] = hand->transform().localScale().x;
        const engine::GameObject* frame = handMarker();
        out["handMarker"] = frame && frame->activeSelf();
    }
    const TutorialMove* move = _tutorialMove.Get();
    out["move"] = move && move->shown();
    out["footprints"] = move ? move->renderers().size() : 0;
    return true;
}

}  // namespace game
