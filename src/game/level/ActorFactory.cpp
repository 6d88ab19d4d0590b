/*
 * Assembles bosses, the player and bots from engine components and hands back a reference to the
 * actor's main component. Each Create function makes a tagged root through Actor(), adds body,
 * collider and control components, copies starting values from its template or content, then hangs
 * the looks on children through Part(). Looks come from Skeleton(), which reads a file under the
 * current content's assets folder and shares the result through one mutex-guarded cache. That
 * cache lives for the process and is emptied by a registered reset hook.
 */
#include "game/level/ActorFactory.h"

#include <map>
#include <mutex>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Boss.h"
#include "game/level/BossAnimation.h"
#include "game/level/BossTemplate.h"
#include "game/level/Bot.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/Gameplay.h"
#include "game/level/Joystick.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelManager.h"
#include "game/level/MapBuilder.h"
#include "game/level/Player.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kBossRadius = 0.4f;
constexpr float kCharacterRadius = 0.3f;
constexpr Vec2 kPosFire{0.0f, 0.8f};

// The running Gameplay's content wins; LevelManager's is the fallback when there is no Gameplay or
// it has no content yet. An empty path means neither has any, which Skeleton() answers with empty
// data.
std::filesystem::path AssetsRoot() {
    if (Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().assetsRoot;
    if (LevelManager::hasInstance())
        if (const auto& content = LevelManager::instance()->content()) return content->assetsRoot;
    return {};
}

GameObject& Part(const std::string& name, GameObject& parent, Vec2 local) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition({local, 0.0f});
    return object;
}

GameObject& Actor(const std::string& name, const char* tag, Vec2 position) {
    GameObject& object = GameObject::Create(name);
    object.SetTag(tag);
    object.SetLayer(Layers::Actor);
    object.transform().SetPosition({position, 0.0f});
    return object;
}

/// The character's looks on a child, so the body keeps its own position.
void CharacterModel(GameObject& object) {
    GameObject& model = Part("Model", object, {});
    model.AddComponent<engine::SkeletonAnimation>(ActorFactory::Skeleton("character"));
    model.AddComponent<CharacterAnimation>();
}

}  // namespace

namespace {

/// The skeletons read so far, by file; emptied when an engine is made.
struct SkeletonCache {
    std::mutex mutex;
    std::map<std::filesystem::path, std::shared_ptr<const engine::SkeletonData>> files;
};
// Built on first use, so it exists even for a caller that runs during static initialisation.
SkeletonCache& Skeletons() {
    static SkeletonCache cache;
    return cache;
}
// Clearing drops only the cache's own references; skeletons still held elsewhere through their
// shared_ptr stay alive.
void ForgetSkeletons() {
    SkeletonCache& cache = Skeletons();
    std::lock_guard lock(cache.mutex);
    cache.files.clear();
}
// The value is not read here; initialising it is what registers the reset hook before the cache is
// needed.
const bool kResetRegistered = engine::ProcessReset::Register("skeleton cache", &ForgetSkeletons);

}  // namespace

std::shared_ptr<const engine::SkeletonData> ActorFactory::Skeleton(const std::string& name) {
    SkeletonCache& cache = Skeletons();
    const std::filesystem::path root = AssetsRoot();
    // Returned before the cache is touched, so a call made without content does not stop a later
    // one from loading the real file.
    if (root.empty()) return std::make_shared<const engine::SkeletonData>();
    const std::filesystem::path file = root / "anim" / (name + ".json");
    // Held through the load, so two threads asking for the same file read it once.
    std::lock_guard lock(cache.mutex);
    // operator[] inserts a null slot for a new path. A missing file fills it with empty data, so a
    // file that appears later is not noticed until the cache is cleared.
    auto& slot = cache.files[file];
    if (!slot) {
        std::error_code ec;
        slot = std::filesystem::is_regular_file(file, ec)
                   ? engine::SkeletonData::LoadFile(file)
                   : std::make_shared<const engine::SkeletonData>();
    }
    return slot;
}

Boss& ActorFactory::CreateBoss(const BossTemplate& tpl, Vec2 position) {
    // Numbered in roster order, so a replayed night names its bosses alike.
    const Gameplay* gameplay = Gameplay::Current();
    // The boss is not added to the roster here: with two bosses listed the name ends in _3, and a
    // second call before the list grows would repeat that number.
    const size_t number = (gameplay ? gameplay->bosses.size() : 0) + 1;
    GameObject& object = Actor("Boss_" + tpl.key + "_" + std::to_string(number), "Boss", position);
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    body.SetFollowTransform(true);
    object.AddComponent<engine::CircleCollider2D>(kBossRadius).SetTrigger(true);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(0.0f);  // idle until it is activated
    agent.SetRadius(kBossRadius);
    agent.SetBlockedByClosedGates(true);  // a standing door closes its gap to bosses

    Boss& boss = object.AddComponent<Boss>();
    boss.id = tpl.id;
    boss.key = tpl.key;
    boss.configs = tpl.configs;
    // Both the current speed and its origin value start from the template.
    boss.attackSpeed = boss.attackSpeedOrigin = tpl.attackSpeed;

    GameObject& model = Part("Model", object, {});
    auto& skeleton = model.AddComponent<engine::SkeletonAnimation>(Skeleton("boss"));
    // Empty data has no skins to select, so the template's skin is applied only to a loaded
    // skeleton.
    if (!tpl.skin.empty() && !skeleton.skeletonData().empty()) skeleton.SetSkin(tpl.skin);
    model.AddComponent<BossAnimation>();
    boss.posFire = &Part("PosFire", object, kPosFire);
    Part("Canvas", object, {0.0f, 1.4f});
    Part("StunEffect", object, {0.0f, 1.2f}).SetActive(false);
    for (int i = 1; i <= 3; ++i)
        Part("Blood" + std::to_string(i), object, {0.0f, 0.5f})
            .AddComponent<engine::SkeletonAnimation>(Skeleton("blood"));
    return boss;
}

Player& ActorFactory::CreatePlayer(const LevelContent& content, Vec2 position) {
    GameObject& object = Actor("Player", "Player", position);
    // Unlike bosses and bots, the player gets no agent and its body is not set to follow the
    // transform.
    object.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    object.AddComponent<engine::CircleCollider2D>(kCharacterRadius);
    Joystick& joystick = object.AddComponent<Joystick>();
    Player& player = object.AddComponent<Player>();
    player.isPlayer = true;
    player.gold = content.characterStart.gold;
    player.energy = content.characterStart.energy;
    player.joystickMove = &joystick;
    CharacterModel(object);
    return player;
}

Bot& ActorFactory::CreateBot(const LevelContent& content, int seat, Vec2 position) {
    GameObject& object = Actor("Bot_" + std::to_string(seat), "Bot", position);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetRadius(kCharacterRadius);
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    body.SetFollowTransform(true);
    object.AddComponent<engine::CircleCollider2D>(kCharacterRadius).SetTrigger(true);
    Bot& bot = object.AddComponent<Bot>();
    bot.isPlayer = false;
    bot.gold = content.characterStart.gold;
    bot.energy = content.characterStart.energy;
    CharacterModel(object);
    return bot;
}

}  // namespace game
