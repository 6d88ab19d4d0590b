// Towers on a small hand-built night: the gun's stats, interval, range, double damage and
// bullets; the coin engine; the upgrade hint; every device's cycle; descriptions; the template
// manager and the per-level records.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolManager.h"
#include "game/devices/TowerATM.h"
#include "game/devices/TowerChemicalBottle.h"
#include "game/devices/TowerCoinEngine.h"
#include "game/devices/TowerDeathMachine.h"
#include "game/devices/TowerEnergyGenerator.h"
#include "game/devices/TowerFridge.h"
#include "game/devices/TowerManager.h"
#include "game/devices/TowerNavigationSystem.h"
#include "game/devices/TowerPowerBooster.h"
#include "game/devices/TowerRepairEngine.h"
#include "game/devices/TowerScanMachine.h"
#include "game/devices/TowerShockEngine.h"
#include "game/devices/TowerSiren.h"
#include "game/devices/TowerTrap.h"
#include "game/level/Boss.h"
#include "game/level/Bullet.h"
#include "game/level/TowerGun.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;

/// Effects and sounds the devices ask of the level screens.
struct FxLog {
    // One entry per popup, in the order shown. Popups with an amount of 0 are kept too, so tests
    // that let time pass must sort out those of the computers.
    std::vector<int> gold;
    std::vector<int> energy;
    int upgradeEffects = 0;
    int upgradeSounds = 0;
};

// The controller takes ownership of this object, so it writes into a log that belongs to the
// fixture and stays readable after the night is gone. Positions are dropped; amounts and counts
// are enough for the tests.
class RecordingFx : public LevelFxHooks {
public:
    explicit RecordingFx(FxLog& log) : log_(log) {}
    void GoldPopup(Vec2, int amount) override { log_.gold.push_back(amount); }
    void EnergyPopup(Vec2, int amount) override { log_.energy.push_back(amount); }
    void UpgradeEffect(Vec2, float) override { ++log_.upgradeEffects; }
    void PlayItemUpgrade() override { ++log_.upgradeSounds; }

private:
    FxLog& log_;
};

/// A device kind with one record per entry of `values` (price 10 × (level + 1), skin "<kind>_<n>").
TowerTemplate Kind(TowerType type, std::vector<nlohmann::json> values, int amountLimit = 4) {
    std::vector<nlohmann::json> levels;
    for (size_t i = 0; i < values.size(); ++i) {
        nlohmann::json j = {{"skin", std::string(ToString(type)) + "_" + std::to_string(i + 1)},
                            {"goldPrice", 10 * static_cast<int>(i + 1)},
                            {"energyPrice", 0},
                            {"goldRemove", 5}};
        // Merged last, so a value given by the test wins over the defaults above. The second
        // generator entry {"energy": 3} becomes skin "EnergyGenerator_2", goldPrice 20,
        // energyPrice 0, goldRemove 5 and energy 3.
        j.update(values[i]);
        levels.push_back(j);
    }
    return SmallTower(type, amountLimit, std::move(levels));
}

/// The small night (bosses "a" with 10000 hit points, `bosses` of them) with every kind.
LevelContent TowerContent(int bosses = 1) {
    LevelContent content =
        SmallContent(3, 0, std::vector<std::string>(static_cast<size_t>(bosses), "a"));
    // So many hit points that shots of 10 to 30 do not kill the boss, and each hit can be read as
    // a difference in hp.
    content.bosses.at("a").configs = {{10000.0f, 5.0f}};
    for (ComputerConfig& computer : content.computerConfigs)
        computer.gold = 0;  // gold moves by devices only
    // The slot is found from the template's own type, so a template with the wrong type would
    // replace another kind's entry.
    auto set = [&content](TowerTemplate t) {
        content.towers[static_cast<size_t>(t.type)] = std::move(t);
    };

    TowerTemplate gun =
        Kind(TowerType::Gun,
             {{{"damage", 10}, {"attackRange", 3}},
              {{"damage", 20}, {"attackRange", 3.5}},
              {{"damage", 30}, {"attackRange", 4}, {"require", true}, {"levelRequire", 2}}});
    // Seconds between two shots, not shots per second: a smaller value fires faster, and bonuses
    // multiply it by less than 1.
    gun.attackSpeed = 1.0f;
    set(gun);
    set(Kind(TowerType::EnergyGenerator, {{{"energy", 2}}, {{"energy", 3}}, {{"energy", 4}}}));
    set(Kind(TowerType::RepairEngine, {{{"percentHPDoor", 5}}}));
    for (TowerType atm : {TowerType::Atm1, TowerType::Atm2, TowerType::Atm3, TowerType::Atm4})
        set(Kind(atm, {{{"goldCollect", 3}}, {{"goldCollect", 5}}}));
    set(Kind(TowerType::CoinEngine, {nlohmann::json::object(), nlohmann::json::object()}));
    set(Kind(TowerType::ChemicalBottle,
             {{{"increaseAttackSpeed", 20}}, {{"increaseAttackSpeed", 30}}}));
    set(Kind(TowerType::PowerBooster, {{{"increaseAttackSpeed", 10}}}));
    set(Kind(TowerType::NavigationSystem,
             {{{"percentAttackRange", 20}}, {{"percentAttackRange", 12.5}}}));
    set(Kind(TowerType::ScanMachine, {{{"percentReduceHPBoss", 10}}}));

    // Chance 0 at the first level and 100 at the second, so tests pick the outcome by level and do
    // not depend on a random roll.
    TowerTemplate shock =
        Kind(TowerType::ShockEngine, {{{"chanceShock", 0}}, {{"chanceShock", 100}}});
    shock.timeCoolDown = 1.0f;
    shock.timeShock = 2.0f;
    set(shock);
    // Strikes bosses at or below percentHP of their hit points and takes percentHPReduce of the
    // maximum: at 5000 of 10000 it takes 2500.
    TowerTemplate death = Kind(TowerType::DeathMachine, {{{"percentHPReduce", 25}}});
    death.timeCoolDown = 4.0f;
    death.percentHP = 50.0f;
    set(death);
    // The cooldown begins when the active window ends, so a use keeps the fridge busy for 2 + 3 =
    // 5 s.
    TowerTemplate fridge =
        Kind(TowerType::Fridge, {{{"reduceDamage", 10}}, {{"reduceDamage", 20}}});
    fridge.timeCoolDown = 3.0f;
    fridge.timeActive = 2.0f;
    set(fridge);
    // No window length is set here: the caller hands it to Active.
    TowerTemplate siren = Kind(TowerType::Siren, {{{"timeImmune", 3}}, {{"timeImmune", 4.5}}});
    siren.timeCoolDown = 5.0f;
    set(siren);
    // The reverse of the shock engine: the first level catches for certain and the second never
    // does without the skill.
    TowerTemplate trap = Kind(TowerType::Trap, {{{"chanceTrap", 100}}, {{"chanceTrap", 0}}});
    trap.timeTrap = 2.0f;
    trap.timeCoolDown = 3.0f;
    set(trap);
    return content;
}

class TowerTest : public LevelFixture {
protected:
    /// Lays the pool out, starts the night (Readdy, clocks stopped so it never enters Play on
    /// its own), seats the player in room 0 and moves the bosses out of every range. The bosses
    /// are sent out (as at Play, so devices may touch them) unless `sendOut` is false; in Readdy
    /// they do not hunt.
    void Night(int bosses = 1, const std::string& playerSkin = "Alpha", bool sendOut = true) {
        SetTutorialDone(true);
        // Guns take their bullets and the player's devices their hints from this pool, so it is
        // laid out before the night starts. Without it a gun falls back to one-off bullets.
        TowerManager::AddPoolTemplates(*framework::PoolManager::instance(), 3);
        StartNight(TowerContent(bosses));
        gameplay->nightClocks = false;
        gameplay->SetFxHooks(std::make_unique<RecordingFx>(fx));
        Wear(player(), playerSkin);
        Seat(player(), room(0));
        for (auto& b : gameplay->bosses) {
            // A boss that was not sent out is ignored by guns and cannot be hurt, stunned or
            // trapped, so nearly all tests need this call.
            if (sendOut) b.Get()->Active();
            Place(*b.Get(), {100.0f, 100.0f});
        }
    }

    /// A plain character working in room i (a bot's room for the skill rules).
    Character& SeatOther(size_t i, const std::string& nameSkin = "Beta") {
        // A Character that is not the player: it gives room i an owner, so gold has someone to go
        // to, while the player's skills and upgrade effects must stay out of that room.
        Character& other = GameObject::Create("Other").AddComponent<Character>();
        Wear(other, nameSkin);
        Seat(other, room(i));
        return other;
    }

    /// Builds `type` on cell `cell` of room `r`, lets its start run, then sets `lvl`.
    template <typename T>
    T& Build(TowerType type, size_t cell = 0, int lvl = 0, size_t r = 0) {
        // The result is null when the cell is taken or the kind has no template, so the caller has
        // to pass a free cell. T must be the class that TowerManager makes for `type`, or the cast
        // below gives null.
        Tower* tower = room(r).cells.at(cell).Get()->BuildTower(type);
        EXPECT_NE(tower, nullptr) << ToString(type);
        engine.StepFrames(1, kFrame);
        auto* typed = dynamic_cast<T*>(tower);
        EXPECT_NE(typed, nullptr) << ToString(type);
        // Writes the level directly instead of calling LevelUp, so no effect or sound is logged.
        // The stats do not follow the field by themselves, hence SetStats. With 0 the device keeps
        // the level it started at, which is 1 for a player wearing Thonas.
        if (lvl != 0) {
            typed->level = lvl;
            typed->SetStats();
        }
        return *typed;
    }

    // A skill chosen several times is stored as several equal entries, and an amount of 0 adds
    // none. Entries pile up, so tests that loop over cases clear the list first.
    static void Skill(SkillTreeType type, int value, int amount = 1) {
        for (int i = 0; i < amount; ++i)
            GameManager::instance()->skillTreeConfigs.push_back({type, "", value, ""});
    }

    Boss& boss(size_t i = 0) { return *gameplay->bosses.at(i).Get(); }
    static void Place(Boss& b, Vec2 p) { b.transform().SetPosition({p.x, p.y, 0.0f}); }
    /// Puts the boss `distance` units to the right of a device.
    static void Near(Boss& b, const Tower& t, float distance) {
        // Keeps the device's height, so the distance along x is the whole distance and range
        // limits can be tested exactly.
        const engine::Vec3 at = t.transform().position();
        Place(b, {at.x + distance, at.y});
    }

    // Checks before each frame and once more after the last, so a condition met by the final frame
    // still counts, and one that already holds costs no frame.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            engine.StepFrames(1, kFrame);
        }
        return done();
    }

    FxLog fx;
};

// --- The gun: stats, interval, range ----------------------------------------------------------

// --- The gun: stats, interval, range ----------------------------------------------------------

TEST_F(TowerTest, GunStatsAddHalfAUnitOfRangeAndThePlayersDamageSkill) {
    Night();
    // Without an owner who is not the player, room 1 could not show that the damage skill stays
    // with the player.
    SeatOther(1);
    TowerGun& mine = Build<TowerGun>(TowerType::Gun, 0, 0, 0);
    TowerGun& theirs = Build<TowerGun>(TowerType::Gun, 0, 0, 1);
    struct Case {
        const char* name;
        int skill;   // WeaponDamage valueIncrease, 0: not chosen
        int amount;  // how many times it is chosen
        bool players;
        int level;
        float damage;
        float range;
    };
    // Damage is the record's value raised by the skill, and range is the record's value plus 0.5.
    // At the second level that is 20 × 1.2 = 24 and 3.5 + 0.5 = 4.0. Two entries of WeaponDamage
    // 20 still give 10 × 1.2 = 12, not 14.
    for (const Case c : {Case{"plain", 0, 0, true, 0, 10.0f, 3.5f},
                         Case{"WeaponDamage 20", 20, 1, true, 0, 12.0f, 3.5f},
                         Case{"chosen twice counts once", 20, 2, true, 0, 12.0f, 3.5f},
                         Case{"a bot's room ignores it", 20, 1, false, 0, 10.0f, 3.5f},
                         Case{"second level", 20, 1, true, 1, 24.0f, 4.0f}}) {
        SCOPED_TRACE(c.name);
        GameManager::instance()->skillTreeConfigs.clear();
        Skill(SkillTreeType::WeaponDamage, c.skill, c.amount);
        TowerGun& gun = c.players ? mine : theirs;
        gun.level = c.level;
        // Starts from the record each time, so going through the cases on the same gun does not
        // stack the bonuses.
        gun.SetStats();
        EXPECT_FLOAT_EQ(gun.damageOrigin, c.damage);
        EXPECT_FLOAT_EQ(gun.damage, c.damage);
        EXPECT_FLOAT_EQ(gun.attackRangeOrigin, c.range);
        EXPECT_FLOAT_EQ(gun.attackRange, c.range);
    }
}

TEST_F(TowerTest, GunIntervalCombinesBottleBoosterAndSkill) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Build<TowerChemicalBottle>(TowerType::ChemicalBottle, 1);
    Build<TowerPowerBooster>(TowerType::PowerBooster, 2);
    Near(boss(), gun, 1.0f);
    struct Case {
        const char* name;
        bool attackPlayer;
        int speedSkill, speedAmount, bottleSkill;
        float factor;
    };
    // Devices multiply while percentages of one source add up. The third case is 0.8 for the
    // bottle, 0.9 for the booster and 1 - 2 × 5 / 100 = 0.9 for the skill, 0.648 together. In the
    // last case the skill joins the bottle's own share: 20 + 5 = 25, so 0.75.
    for (const Case c :
         {Case{"bottle 20; booster idle while the boss hunts a bot", false, 0, 0, 0, 0.8f},
          Case{"booster 10 against a boss hunting the player", true, 0, 0, 0, 0.8f * 0.9f},
          Case{"WeaponAttackSpeed 5 x 2", true, 5, 2, 0, 0.8f * 0.9f * 0.9f},
          Case{"ChemicalBottle skill 5 adds to the bottle", false, 0, 0, 5, 0.75f}}) {
        SCOPED_TRACE(c.name);
        GameManager::instance()->skillTreeConfigs.clear();
        Skill(SkillTreeType::WeaponAttackSpeed, c.speedSkill, c.speedAmount);
        if (c.bottleSkill) Skill(SkillTreeType::ChemicalBottle, c.bottleSkill);
        // The booster counts only while the boss hunts the player, so this flag switches its 0.9
        // on and off between the cases.
        boss().isAttackPlayer = c.attackPlayer;
        gun.CheckAttackSpeed();
        EXPECT_NEAR(gun.attackSpeed, gun.attackSpeedOrigin * c.factor, 1e-5f);
    }
    // Without the devices only the skill is left.
    room(0).cells[1].Get()->RemoveTower();
    room(0).cells[2].Get()->RemoveTower();
    // Lets the removed devices go before the gun looks again; two entries of 5 then leave 1.0 ×
    // 0.9.
    engine.StepFrames(1, kFrame);
    GameManager::instance()->skillTreeConfigs.clear();
    Skill(SkillTreeType::WeaponAttackSpeed, 5, 2);
    gun.CheckAttackSpeed();
    EXPECT_NEAR(gun.attackSpeed, 0.9f, 1e-5f);
}

TEST_F(TowerTest, GunSeesDevicesBuiltAfterItLookedAndForgetsDeadOnes) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Near(boss(), gun, 1.0f);
    // This look comes before there is a bottle on purpose: if the gun held on to the answer
    // "none", the check after the build would fail.
    gun.CheckAttackSpeed();
    EXPECT_FLOAT_EQ(gun.attackSpeed, gun.attackSpeedOrigin) << "no bottle yet";
    auto& bottle = Build<TowerChemicalBottle>(TowerType::ChemicalBottle, 1);
    gun.CheckAttackSpeed();
    EXPECT_NEAR(gun.attackSpeed, gun.attackSpeedOrigin * 0.8f, 1e-5f) << "built after the look";
    // Destroyed without its cell's removal: the gun stops counting it all the same.
    GameObject::Destroy(&bottle.gameObject());
    engine.StepFrames(1, kFrame);
    gun.CheckAttackSpeed();
    EXPECT_FLOAT_EQ(gun.attackSpeed, gun.attackSpeedOrigin) << "after the bottle died";
}

TEST_F(TowerTest, RoomsFirstTowerOfAKindFollowsBuildsRemovalsAndDeaths) {
    Night();
    Room& r = room(0);
    EXPECT_EQ(r.GetTower(TowerType::ChemicalBottle), nullptr);
    auto& later = Build<TowerChemicalBottle>(TowerType::ChemicalBottle, 2);
    EXPECT_EQ(r.GetTower(TowerType::ChemicalBottle), &later);
    // Built second but on the lower cell, so it takes over as the room's first of its kind.
    auto& first = Build<TowerChemicalBottle>(TowerType::ChemicalBottle, 1);
    EXPECT_EQ(r.GetTower(TowerType::ChemicalBottle), &first) << "cell order, not build order";
    EXPECT_EQ(room(1).GetTower(TowerType::ChemicalBottle), nullptr);
    // A device destroyed without its cell's removal is gone from the answer all the same.
    GameObject::Destroy(&first.gameObject());
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(r.GetTower(TowerType::ChemicalBottle), &later);
    // No frame is stepped after this, unlike after the plain Destroy above: removal through the
    // cell must clear the answer immediately.
    r.cells[2].Get()->RemoveTower();
    EXPECT_EQ(r.GetTower(TowerType::ChemicalBottle), nullptr) << "at once, before the frame ends";
}

TEST_F(TowerTest, GunRangeFollowsTheNavigationSystemItsSkillAndIron) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    auto& nav = Build<TowerNavigationSystem>(TowerType::NavigationSystem, 1);
    struct Case {
        const char* name;
        int navLevel;  // -1: none in the room
        int skill, amount;
        const char* skin;
        float factor;
    };
    // Base range is 3.5. The navigation system's 20 gives 3.5 × 1.2 = 4.2, and Iron multiplies
    // that by 1.1 to 4.62. The skill adds to the device's percentage, 20 + 2 × 5 = 30, giving
    // 4.55, and does nothing when the room has no navigation system.
    for (const Case c :
         {Case{"navigation 20", 0, 0, 0, "Alpha", 1.2f},
          Case{"navigation 20 and Iron", 0, 0, 0, "Iron", 1.2f * 1.1f},
          Case{"navigation 20 and its skill 5 x 2", 0, 5, 2, "Alpha", 1.3f},
          Case{"navigation 12.5", 1, 0, 0, "Alpha", 1.125f}, Case{"none", -1, 5, 2, "Alpha", 1.0f},
          Case{"none, Iron", -1, 0, 0, "Iron", 1.1f}}) {
        SCOPED_TRACE(c.name);
        // Removal destroys the object behind `nav`, so the cases without a device must stay at the
        // end of the list; a later case with a level would use a dead reference.
        if (c.navLevel < 0 && room(0).cells[1].Get()->towerCurrent) {
            room(0).cells[1].Get()->RemoveTower();
            engine.StepFrames(1, kFrame);
        } else if (c.navLevel >= 0) {
            nav.level = c.navLevel;
            nav.SetStats();
        }
        GameManager::instance()->skillTreeConfigs.clear();
        Skill(SkillTreeType::NavigationSystem, c.skill, c.amount);
        Wear(player(), c.skin);
        gun.Attack();  // no boss in range: only the range is set
        EXPECT_NEAR(gun.attackRange, 3.5f * c.factor, 1e-5f);
        // Attack works the range out from this unchanged base, so one case's bonus does not carry
        // over to the next.
        EXPECT_FLOAT_EQ(gun.attackRangeOrigin, 3.5f);
    }
}

TEST_F(TowerTest, GunAimsAtTheFirstLivingBossInRangeInRosterOrder) {
    Night(3);
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    gameplay->state = GameState::EndGame;  // keep it from firing while the bosses are placed
    Near(boss(0), gun, 5.0f);
    Near(boss(1), gun, 3.5f);  // exactly at the range
    // The nearest of the three, yet passed over: boss 1 comes earlier in the roster and 3.5 still
    // counts as in range. Distance does not decide between bosses that are both in reach.
    Near(boss(2), gun, 1.0f);
    EXPECT_EQ(gun.GetBossInRangeAttack(), &boss(1));
    boss(1).state = BossState::Dead;  // a dead boss does not hold the aim
    EXPECT_EQ(gun.GetBossInRangeAttack(), &boss(2));
    Near(boss(2), gun, 3.6f);
    EXPECT_EQ(gun.GetBossInRangeAttack(), nullptr);
}

// --- The gun: firing -------------------------------------------------------------------------

TEST_F(TowerTest, NothingAimsAtHitsOrHoldsABossBeforeItIsSentOut) {
    Night(1, "Alpha", false);
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    auto& trap = Build<TowerTrap>(TowerType::Trap, 1);  // chance 100
    Boss& b = boss();
    Near(b, gun, 1.0f);
    EXPECT_EQ(gun.GetBossInRangeAttack(), nullptr);
    // Two full intervals, so an armed gun would have fired at least once.
    Step(2.0);
    EXPECT_FLOAT_EQ(b.hp, 10000.0f) << "no shot at a boss waiting at its station";

    // A bullet already on its way, a booster's blow, a stun and the trap leave it as it is.
    Bullet& bullet = Bullet::Make(nullptr, "Stray");
    bullet.Spawn(&room(0), &b, 50.0f, 0);
    // Placed right on the boss, so the bullet would hit at once if hits were allowed.
    bullet.transform().SetPosition(b.transform().position());
    bullet.Active();
    // Calls the boss directly, past any aiming, because the refusal has to sit in the boss as well
    // and not just in the gun's choice of target.
    b.OnHit(100.0f);
    b.OnStunned(3.0f);
    b.OnFreeze(3.0f);
    trap.Active(b);
    Step(kFrame);
    EXPECT_FLOAT_EQ(b.hp, 10000.0f);
    EXPECT_EQ(b.state, BossState::Idle);
    EXPECT_FALSE(b.held());
    EXPECT_FALSE(b.stunEffectShown());

    // Sent out, the same gun opens fire.
    b.Active();
    // Checked with the same gun and the same distance as before, so being sent out is the one
    // thing that changed.
    EXPECT_EQ(gun.GetBossInRangeAttack(), &b);
    EXPECT_TRUE(StepUntil([&b] { return b.hp < 10000.0f; }, 0.5));
}

TEST_F(TowerTest, GunFiresAtOnceThenEveryIntervalAndStopsAtTheEnd) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    Near(b, gun, 1.0f);
    EXPECT_TRUE(StepUntil([&b] { return b.hp < 10000.0f; }, 0.5));  // the first shot leaves at once
    EXPECT_FLOAT_EQ(b.hp, 9990.0f);
    EXPECT_EQ(gun.skeleton()->currentAnimation(0), TowerGun::kAttackAnim);
    Step(0.6);  // 0.8 s after the shot the gun idles again
    // rfind with position 0 matches at the start or not at all, so a result of 0 means the name
    // begins with the idle prefix.
    EXPECT_EQ(gun.skeleton()->currentAnimation(0).rfind(TowerGun::kIdleAnimPrefix, 0), 0u);
    EXPECT_FLOAT_EQ(b.hp, 9990.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(b.hp, 9980.0f);  // the second, one interval after the first

    gameplay->state = GameState::EndGame;
    Step(0.5);  // a bullet in the air still lands
    // Read only after the half second above, so a bullet fired before the end of the night is not
    // taken for a new shot.
    const float hp = b.hp;
    Step(3.0);
    EXPECT_FLOAT_EQ(b.hp, hp);
}

TEST_F(TowerTest, GunHoldsFireOnceTheNightsControllerIsGone) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    Near(b, gun, 1.0f);
    EXPECT_TRUE(StepUntil([&b] { return b.hp < 10000.0f; }, 0.5));
    Step(0.5);  // the bullet in the air lands
    GameObject::Destroy(&gameplay->gameObject());
    gameplay = nullptr;
    Step(0.1);
    const float hp = b.hp;
    // Compared for exact equality later: a gun without a controller must leave its timer alone,
    // and not just refrain from shooting while it counts on.
    const float timer = gun.shotTimer();
    Step(3.0);  // three intervals with the boss still in range
    EXPECT_FLOAT_EQ(b.hp, hp);
    EXPECT_EQ(gun.shotTimer(), timer) << "the gun stopped counting with its controller";
}

TEST_F(TowerTest, GunRemovedFromItsObjectLeavesNoTimerBehindButItsBulletLands) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    // Fetched while the gun exists, since the skeleton outlives it here and can no longer be
    // reached through it.
    engine::SkeletonAnimation& skeleton = *gun.skeleton();
    Boss& b = boss();
    Near(b, gun, 1.0f);
    // Starts a timed effect whose end falls after the gun's removal, so both the end of the
    // doubling and the return to idle are pending when it goes.
    gun.DoubleDamage(0.5f);
    ASSERT_TRUE(StepUntil(
        [&skeleton] { return skeleton.currentAnimation(0) == TowerGun::kAttackAnim; }, 0.5));
    EXPECT_FLOAT_EQ(b.hp, 10000.0f) << "the bullet is still on its way";
    GameObject::Destroy(&gun);  // the component alone: its object and skeleton stay
    Step(2.0);                  // past the return to idle and the end of the doubling
    // npos means the name does not begin with the idle prefix: nothing switched the animation back
    // after the gun was removed.
    EXPECT_EQ(skeleton.currentAnimation(0).rfind(TowerGun::kIdleAnimPrefix, 0), std::string::npos)
        << "the return to idle went with the gun";
    // One shot of 10 × 2 = 20. The bullet carries its damage from the moment it is fired, so it
    // needs nothing from the gun when it lands.
    EXPECT_FLOAT_EQ(b.hp, 9980.0f) << "the doubled shot left and landed without its gun";
}

TEST_F(TowerTest, DoubleDamageDoublesEveryShotForItsTime) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    gun.DoubleDamage(5.0f);
    EXPECT_TRUE(log.Contains("翻倍伤害: 10"));
    Near(b, gun, 1.0f);
    std::vector<float> hits;
    float last = b.hp;
    // 8.5 s at one shot per second, the first at once, leave room for about nine hits. Hits are
    // told apart by comparing hp after each frame.
    for (int i = 0; i < static_cast<int>(8.5 / kFrame); ++i) {
        engine.StepFrames(1, kFrame);
        if (b.hp < last) hits.push_back(last - b.hp);
        last = b.hp;
    }
    ASSERT_GE(hits.size(), 8u);
    // The first five hits fall inside the 5 s and the last three well after it. Those between are
    // left unchecked, because a shot close to the end of the doubling may count either way.
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(hits[i], 20.0f) << "hit " << i;
    for (size_t i = hits.size() - 3; i < hits.size(); ++i)
        EXPECT_FLOAT_EQ(hits[i], 10.0f) << "hit " << i;
    EXPECT_FALSE(gun.doubleDamage());
    EXPECT_FLOAT_EQ(gun.damage, 10.0f);  // the doubling never touches the stat
}

TEST_F(TowerTest, SpaderHitsATenthHarder) {
    Night(1, "Spader");
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    Near(b, gun, 1.0f);
    EXPECT_TRUE(StepUntil([&b] { return b.hp < 10000.0f; }, 0.5));
    // 10 × 1.1 = 11 for the player's skin. The bonus goes into the shot and leaves damageOrigin at
    // 10, so code that shows the stat does not see it.
    EXPECT_FLOAT_EQ(b.hp, 10000.0f - 11.0f);
    EXPECT_FLOAT_EQ(gun.damageOrigin, 10.0f);
}

TEST_F(TowerTest, HomingBulletCatchesAMovingBossAndHitsOnce) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    const engine::Vec3 at = gun.transform().position();
    // The boss runs away at 3 units per second and leaves the range after half a second.
    for (int i = 0; i < 60; ++i) {
        // Starts 2 units away and passes the range of 3.5 after (3.5 - 2) / 3 = 0.5 s. The first
        // bullet is in the air by then and must follow; a second shot one interval later finds no
        // boss in range, hence exactly 10 lost.
        Place(b, {at.x + 2.0f + 3.0f * static_cast<float>(kFrame) * static_cast<float>(i), at.y});
        engine.StepFrames(1, kFrame);
    }
    Step(1.0);
    EXPECT_FLOAT_EQ(b.hp, 9990.0f);
    // The bullet went back to the pool.
    const auto& bullets =
        framework::PoolManager::instance()->allListObject().at(TowerGun::kBulletPoolGroup).at(1);
    for (const auto& bullet : bullets) EXPECT_FALSE(bullet.Get()->activeSelf());
}

TEST(BulletHeadingTest, UpAxisAngleMatchesAtan2AllRoundTheCircle) {
    // Every octant, both axes, near-axis and near-diagonal headings.
    std::vector<Vec2> directions = {
        {1, 0},  {0, 1},     {-1, 0},    {0, -1},      {1, 1},      {-1, 1},      {-1, -1},
        {1, -1}, {1, 1e-4f}, {1e-4f, 1}, {-1, -1e-4f}, {1e-4f, -1}, {1, 1.0001f}, {-0.9999f, 1}};
    for (int i = 0; i < 360; i += 7) {
        // The small offset keeps these headings off the axes, which the list above already covers.
        const float r = static_cast<float>(i) * 3.14159265f / 180.0f + 0.01f;
        directions.push_back({std::cos(r), std::sin(r)});
    }
    for (Vec2 d : directions) {
        d = d.Normalized();
        // atan2 measures from the x axis, while a bullet's rotation turns its up axis, so the two
        // differ by 90 degrees.
        const float exact = std::atan2(d.y, d.x) * 180.0f / 3.14159265f - 90.0f;
        // Compares angles regardless of full turns: the difference is shifted by 540, reduced
        // modulo 360 and shifted back by 180. A difference of 360 becomes 900, then 180, then 0.
        float off = std::fmod(Bullet::UpAngleDegrees(d) - exact + 540.0f, 360.0f) - 180.0f;
        EXPECT_LT(std::fabs(off), 1e-3f) << "direction " << d.x << ", " << d.y;
    }
}

TEST_F(TowerTest, FlyingBulletKeepsItsUpAxisOnItsBoss) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    const engine::Vec3 at = gun.transform().position();
    // 1.5 across and 2 up make a distance of 2.5, inside the range of 3.5 but far enough for the
    // bullet to be watched over several frames.
    Place(b, {at.x + 1.5f, at.y + 2.0f});
    Bullet* flying = nullptr;
    EXPECT_TRUE(StepUntil(
        [&flying] {
            // The pool's unused bullets may turn up in this search too, so only one that is fired
            // and active is taken.
            for (Bullet* bullet : engine::Engine::Get().FindObjectsOfType<Bullet>())
                if (bullet->fire && bullet->gameObject().activeSelf()) flying = bullet;
            return flying != nullptr;
        },
        1.0));
    ASSERT_NE(flying, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        // The boss sidesteps; the bullet turns after it, its up axis along the step it takes.
        Place(b, {at.x + 1.5f - 0.3f * static_cast<float>(frame), at.y + 2.0f});
        const Vec2 from = flying->transform().position().xy();
        engine.StepFrames(1, kFrame);
        ASSERT_TRUE(flying->gameObject().activeSelf()) << "hit too soon, frame " << frame;
        // The expected heading comes from the step the bullet really took, not from the boss's
        // position, so a bullet that turns without flying that way, or the reverse, fails.
        const Vec2 d = (flying->transform().position().xy() - from).Normalized();
        const float expected = std::atan2(d.y, d.x) * 180.0f / 3.14159265f - 90.0f;
        EXPECT_NEAR(flying->transform().rotation(), expected, 0.01f) << "frame " << frame;
    }
}

TEST_F(TowerTest, GunWithoutPooledBulletsFiresOneOffBullets) {
    SetTutorialDone(true);
    StartNight(TowerContent(1));  // no pool laid out
    gameplay->nightClocks = false;
    Seat(player(), room(0));
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    Boss& b = boss();
    // Sent out by hand because this test sets the night up without Night(), which would lay the
    // pool out.
    b.Active();
    Near(b, gun, 1.0f);
    EXPECT_TRUE(StepUntil([&b] { return b.hp < 10000.0f; }, 0.5));
    EXPECT_TRUE(log.Contains("firing one-off bullets"));
    Step(0.1);
    EXPECT_EQ(engine.FindObjectsOfType<Bullet>().size(),
              0u);  // a one-off bullet is gone after its hit
}

// --- Coin engine -----------------------------------------------------------------------------

TEST_F(TowerTest, CoinEnginePaysTheGunLevelPlusOnePerHitAtAnyLevel) {
    Night();
    Character& other = SeatOther(1);
    Character& third = SeatOther(2);
    auto& mine = Build<TowerCoinEngine>(TowerType::CoinEngine, 1, 0, 0);
    auto& theirs = Build<TowerCoinEngine>(TowerType::CoinEngine, 1, 0, 1);
    struct Case {
        const char* name;
        size_t room;
        int gunLevel, coinLevel, skill, amount;
        int gold;  // paid to the room's owner
    };
    // Pay per hit is the gun's level index + 1, plus the skill in the player's room: a gun at
    // index 2 pays 3, and one at index 0 with the skill 2 × 2 pays 1 + 4 = 5. The coin engine must
    // stand in the room but its own level adds nothing.
    for (const Case c :
         {Case{"level-0 gun", 0, 0, 0, 0, 0, 1}, Case{"gun at index 2", 0, 2, 0, 0, 0, 3},
          Case{"coin engine level does not matter", 0, 2, 1, 0, 0, 3},
          Case{"CoinEngine skill 2 x 2", 0, 0, 1, 2, 2, 5},
          Case{"skill ignored in a bot's room", 1, 0, 0, 2, 2, 1},
          Case{"no coin engine in the room", 2, 3, 0, 2, 2, 0}}) {
        SCOPED_TRACE(c.name);
        GameManager::instance()->skillTreeConfigs.clear();
        Skill(SkillTreeType::CoinEngine, c.skill, c.amount);
        mine.level = theirs.level = c.coinLevel;
        // The cast gives the branches of the conditional one common type, Character.
        Character& owner = c.room == 0   ? static_cast<Character&>(player())
                           : c.room == 1 ? other
                                         : third;
        const int gold = owner.gold;
        // No frame runs between this count and the hit, so the computers' popups cannot slip in.
        const size_t popups = fx.gold.size();
        const float hp = boss().hp;
        Bullet& bullet = Bullet::Make(nullptr, "Bullet");
        // Made by hand, so the room that gets paid and the gun level are free to choose; no gun is
        // needed in that room.
        bullet.Spawn(&room(c.room), &boss(), 7.0f, c.gunLevel);
        bullet.OnHit();
        EXPECT_EQ(owner.gold - gold, c.gold);
        // The damage lands in every case, including the room without a coin engine.
        EXPECT_FLOAT_EQ(boss().hp, hp - 7.0f);
        if (c.gold > 0) {
            ASSERT_EQ(fx.gold.size(), popups + 1);
            EXPECT_EQ(fx.gold.back(), c.gold);
        } else {
            EXPECT_EQ(fx.gold.size(), popups);
        }
    }
}

// --- Shared device rules: hint, start level, level up, configs -------------------------------

TEST_F(TowerTest, GunHintNeedsTheRequiredGeneratorLevelAndThePrice) {
    Night();
    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 0);
    ASSERT_NE(gun.hint(), nullptr);  // the player's devices carry one, from the pool
    Step(0.3);
    EXPECT_FLOAT_EQ(gun.hint()->transform().localScale().x, Tower::kHintScale);
    EXPECT_TRUE(gun.hint()->activeSelf());
    struct Case {
        const char* name;
        int gunLevel;
        int generatorLevel;  // -1: none
        int gold;
        bool hint;
    };
    // levelRequire counts from 1 while the generator's level field counts from 0, so a requirement
    // of 2 is met at index 1. The third gun record costs 30, which makes 29 the largest amount
    // that is too little. At the last level there is nothing to buy, whatever the gold.
    for (const Case c : {Case{"next level needs nothing", 0, -1, 100, true},
                         Case{"needs generator level 2, none", 1, -1, 100, false},
                         Case{"needs generator level 2, level 1", 1, 0, 100, false},
                         Case{"needs generator level 2, level 2", 1, 1, 100, true},
                         Case{"requirement met, price not", 1, 1, 29, false},
                         Case{"last level", 2, 1, 1000, false}}) {
        SCOPED_TRACE(c.name);
        Cell& cell = *room(0).cells[1].Get();
        if (c.generatorLevel < 0) {
            if (cell.towerCurrent) cell.RemoveTower();
        } else {
            if (!cell.towerCurrent) Build<TowerEnergyGenerator>(TowerType::EnergyGenerator, 1);
            cell.towerCurrent.Get()->level = c.generatorLevel;
        }
        gun.level = c.gunLevel;
        // Set after the generator is built and just before the frame that works the hint out, so
        // it shows exactly this amount.
        player().gold = c.gold;
        engine.StepFrames(1, kFrame);
        EXPECT_EQ(gun.hintShown(), c.hint);
    }
}

TEST_F(TowerTest, ThonasStartsDevicesOneLevelUpAndLevelUpRefreshesStats) {
    Night(1, "Thonas");
    auto& generator = Build<TowerEnergyGenerator>(TowerType::EnergyGenerator, 0);
    auto& death = Build<TowerDeathMachine>(TowerType::DeathMachine, 1);  // a single level
    // Thonas raises the starting index to 1, but not past the last record: the death machine has a
    // single one and stays at 0.
    EXPECT_EQ(generator.level, 1);
    EXPECT_EQ(generator.energy(), 3);
    EXPECT_EQ(generator.skin(), "EnergyGenerator_2");
    EXPECT_EQ(generator.skeleton()->skinName(), "EnergyGenerator_2");
    EXPECT_EQ(death.level, 0);
    EXPECT_LT(generator.scaleIn(), 0.5f);  // popping in
    Step(0.3);
    EXPECT_NEAR(generator.scaleIn(), 1.0f, 1e-4f);

    generator.LevelUp();
    EXPECT_EQ(generator.level, 2);
    EXPECT_EQ(generator.energy(), 4);
    EXPECT_EQ(generator.skin(), "EnergyGenerator_3");
    EXPECT_EQ(fx.upgradeSounds, 1);
    EXPECT_EQ(fx.upgradeEffects, 1);
    // With three records index 2 is the end, so this call must change nothing, stay silent and
    // leave a log line.
    generator.LevelUp();  // already the last level
    EXPECT_EQ(generator.level, 2);
    EXPECT_EQ(fx.upgradeSounds, 1);
    EXPECT_TRUE(log.Contains("level up ignored"));

    TowerGun& gun = Build<TowerGun>(TowerType::Gun, 2);
    EXPECT_FLOAT_EQ(gun.damage, 20.0f);  // Thonas: level index 1
    // LevelUp refreshes the stats by itself: the third record gives damage 30 and a range of 4 +
    // 0.5 = 4.5.
    gun.LevelUp();
    EXPECT_FLOAT_EQ(gun.damage, 30.0f);
    EXPECT_FLOAT_EQ(gun.attackRangeOrigin, 4.5f);
}

TEST_F(TowerTest, BotsDevicesHaveNoHintAndPlayNoUpgradeEffects) {
    Night();
    SeatOther(1);
    auto& atm = Build<TowerATM>(TowerType::Atm1, 0, 0, 1);
    EXPECT_EQ(atm.hint(), nullptr);
    // The level and its stats rise as they do for the player; only the sound and the hint are kept
    // for the player's room.
    atm.LevelUp();
    EXPECT_EQ(atm.level, 1);
    EXPECT_EQ(atm.goldCollect(), 5);
    EXPECT_EQ(fx.upgradeSounds, 0);
    EXPECT_FALSE(atm.hintShown());
}

TEST_F(TowerTest, GetConfigClampsAndRecordsTheNumberOfLevels) {
    Night();
    GameObject& parent = GameObject::Create("Shelf");
    for (int k = 0; k < kTowerTypeCount; ++k) {
        // Walks all enum values as numbers from 0, so each kind needs a template in TowerContent;
        // a new kind without one fails at the Create check.
        const auto type = static_cast<TowerType>(k);
        SCOPED_TRACE(ToString(type));
        Tower* tower = TowerManager::instance()->Create(type, parent);
        ASSERT_NE(tower, nullptr);
        const int levels =
            static_cast<int>(contentPtr->towers[static_cast<size_t>(k)]->levels.size());
        ASSERT_NE(tower->GetConfig(-1), nullptr);
        EXPECT_EQ(tower->GetConfig(-1)->goldPrice, 10);
        // Indexes beyond either end are clamped: -1 gives the first record and 99 the last, whose
        // price is 10 times the number of records.
        EXPECT_EQ(tower->GetConfig(99)->goldPrice, 10 * levels);
        EXPECT_EQ(tower->levelMax, levels);
        // Descriptions are not clamped: the index one past the last record gives an empty text.
        EXPECT_EQ(tower->GetDescription(levels), "");  // no such level
    }
}

// --- Ready-cooldown and active-window devices ------------------------------------------------

TEST_F(TowerTest, FreshCooldownDevicesAreReady) {
    Night();
    auto& shock = Build<TowerShockEngine>(TowerType::ShockEngine, 0);
    auto& death = Build<TowerDeathMachine>(TowerType::DeathMachine, 1);
    auto& fridge = Build<TowerFridge>(TowerType::Fridge, 2);
    auto& siren = Build<TowerSiren>(TowerType::Siren, 3);
    auto& trap = Build<TowerTrap>(TowerType::Trap, 4);
    // Mind the flag's sense: isCoolDown is true when the cooldown is over and the device is ready,
    // and false while it is cooling. A fresh device has both flags true.
    EXPECT_TRUE(shock.isCoolDown() && shock.isActive());
    EXPECT_TRUE(death.isCoolDown() && death.isActive());
    EXPECT_TRUE(fridge.isCoolDown() && fridge.isActive());
    EXPECT_TRUE(siren.isCoolDown() && siren.isActive());
    EXPECT_TRUE(trap.IsAction());
    EXPECT_EQ(trap.skeleton()->currentAnimation(0), trap._animAction);
    nlohmann::json dump = engine.Dump();
    EXPECT_NE(dump.dump().find("\"isCoolDown\":true"), std::string::npos);
}

TEST_F(TowerTest, ShockEngineCoolsDownAfterEveryUseWhateverTheRoll) {
    Night();
    auto& shock = Build<TowerShockEngine>(TowerType::ShockEngine, 0);
    Boss& b = boss();
    // The device stands in the player's room, so the boss needs the player as its target when
    // CheckItem runs.
    b.characterTarget = &player();
    struct Case {
        int level;  // 0: chance 0, 1: chance 100
        int stuns;  // out of 20 ready periods
    };
    // A use costs the cooldown even when the roll fails. With chance 100 twenty ready periods give
    // twenty stuns; if the second CheckItem in a period also used the device, the count would be
    // higher.
    for (const Case c : {Case{0, 0}, Case{1, 20}}) {
        SCOPED_TRACE(c.level);
        shock.level = c.level;
        shock.SetStats();
        log.Clear();
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(shock.isCoolDown());
            b.CheckItem();
            EXPECT_FALSE(shock.isCoolDown());
            EXPECT_FALSE(shock.isActive());
            b.CheckItem();  // cooling: not used again
            // 0.9 s is still short of the 1 s cooldown and the next step brings it to 1.1 s, so
            // each round ends with a ready device.
            Step(0.9);
            EXPECT_FALSE(shock.isCoolDown());
            Step(0.2);  // ready 1 s after the use
        }
        EXPECT_EQ(log.Count("stunned"), c.stuns);
    }
}

TEST_F(TowerTest, DeathMachineStrikesAWeakBossOncePerReadyPeriod) {
    Night();
    auto& death = Build<TowerDeathMachine>(TowerType::DeathMachine, 0);
    Boss& b = boss();
    b.characterTarget = &player();
    b.hp = 6000.0f;  // above 50 %: not used
    b.CheckItem();
    EXPECT_TRUE(death.isCoolDown());
    b.hp = 5000.0f;
    // Exactly 50 % already counts as weak. The blow is 25 % of the maximum, 10000, and not of what
    // is left, so the second one takes the remaining 2500 down to 0.
    b.CheckItem();
    EXPECT_FLOAT_EQ(b.hp, 2500.0f);  // a quarter of the maximum
    b.CheckItem();
    EXPECT_FLOAT_EQ(b.hp, 2500.0f);
    Step(3.9);
    EXPECT_FALSE(death.isCoolDown());
    Step(0.2);
    EXPECT_TRUE(death.isCoolDown());
    b.CheckItem();
    EXPECT_FLOAT_EQ(b.hp, 0.0f);
}

TEST_F(TowerTest, FridgeAndSirenOpenAWindowThenCoolDown) {
    Night();
    auto& fridge = Build<TowerFridge>(TowerType::Fridge, 0);  // window 2 s, cooldown 3 s
    auto& siren = Build<TowerSiren>(TowerType::Siren, 1);     // window as asked, cooldown 5 s
    // Both devices pass through three states. Ready has both flags true; inside the window
    // isCoolDown is true and isActive false; while cooling both are false. So isCoolDown alone
    // does not tell whether a device may be used.
    fridge.Active();
    siren.Active(1.5f);
    EXPECT_TRUE(fridge.isCoolDown());
    EXPECT_FALSE(fridge.isActive());
    EXPECT_TRUE(siren.isCoolDown());
    EXPECT_FALSE(siren.isActive());
    Step(1.0);
    // If this call opened a new window, it would last until 3 s and the check at 2.1 s would still
    // find isCoolDown true.
    fridge.Active();  // inside the window: no new window
    Step(0.6);        // 1.6 s
    EXPECT_FALSE(siren.isCoolDown());
    EXPECT_TRUE(fridge.isCoolDown());
    Step(0.5);  // 2.1 s
    EXPECT_FALSE(fridge.isCoolDown());
    Step(2.8);  // 4.9 s
    EXPECT_FALSE(fridge.isCoolDown());
    Step(0.2);  // 5.1 s: 2 s window + 3 s cooldown
    EXPECT_TRUE(fridge.isCoolDown());
    EXPECT_TRUE(fridge.isActive());
    Step(1.3);  // 6.4 s
    EXPECT_FALSE(siren.isCoolDown());
    Step(0.2);  // 6.6 s: 1.5 s window + 5 s cooldown
    EXPECT_TRUE(siren.isCoolDown());
    EXPECT_TRUE(siren.isActive());

    // Removed inside its window: the pending end of the window goes with it.
    fridge.Active();
    room(0).cells[0].Get()->RemoveTower();
    Step(3.0);
    EXPECT_EQ(room(0).GetTower(TowerType::Fridge), nullptr);
}

TEST_F(TowerTest, CooldownDevicesDumpTheirFlagsAndElapsedCooling) {
    Night();
    auto& shock = Build<TowerShockEngine>(TowerType::ShockEngine, 0);    // cooldown 1 s
    auto& death = Build<TowerDeathMachine>(TowerType::DeathMachine, 1);  // cooldown 4 s
    auto& fridge = Build<TowerFridge>(TowerType::Fridge, 2);             // window 2 s, cooldown 3 s
    auto& siren = Build<TowerSiren>(TowerType::Siren, 3);                // cooldown 5 s
    auto& atm = Build<TowerATM>(TowerType::Atm1, 4);
    shock.Active();
    death.Active();
    fridge.Active();
    // A window of 0.2 s leaves 0.3 s of cooling after the step of 0.5 s, which gives the siren's
    // row below.
    siren.Active(0.2f);
    Step(0.5);
    struct Case {
        const char* name;
        const Tower& device;
        bool isCoolDown, isActive;
        float coolDown;  // seconds cooled so far
    };
    // The elapsed count starts at the end of the window and not at the use, so the fridge, still
    // inside its 2 s window, reports 0.
    for (const Case& c : {Case{"shock engine cooling", shock, false, false, 0.5f},
                          Case{"death machine cooling", death, false, false, 0.5f},
                          Case{"fridge inside its window", fridge, true, false, 0.0f},
                          Case{"siren cooling after its window", siren, false, false, 0.3f}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json out;
        ASSERT_TRUE(c.device.Inspect(out));
        EXPECT_EQ(out["isCoolDown"], c.isCoolDown);
        EXPECT_EQ(out["isActive"], c.isActive);
        EXPECT_NEAR(out["coolDown"].get<float>(), c.coolDown, 0.03f);
    }
    nlohmann::json none;
    EXPECT_FALSE(atm.Inspect(none)) << "the room writes a plain device's kind and level";
    Step(0.6);  // 1.1 s: the shock engine is ready again, its cooling count back to 0
    // Compared as a whole object, so an extra or missing key fails as well as a wrong value.
    nlohmann::json out;
    shock.Inspect(out);
    EXPECT_EQ(out, (nlohmann::json{{"isCoolDown", true}, {"isActive", true}, {"coolDown", 0.0f}}));
}

TEST_F(TowerTest, TrapRearmsAfterACatchAndStaysIdleAfterAMiss) {
    Night(2);
    auto& trap = Build<TowerTrap>(TowerType::Trap, 0);  // chance 100; hold 2 s, cooldown 3 s
    // The second boss is there so that the trap can be tried again on one it has not caught yet.
    Boss& b = boss(0);
    trap.Active(b);
    EXPECT_TRUE(b.held());
    EXPECT_TRUE(trap.IsAction());  // armed while it holds the boss
    Step(2.1);
    EXPECT_FALSE(trap.IsAction());
    EXPECT_EQ(trap.skeleton()->currentAnimation(0), trap._animIdle);
    trap.Active(boss(1));  // idle: ignored
    EXPECT_FALSE(boss(1).held());
    Step(2.8);
    EXPECT_FALSE(trap.IsAction());
    Step(0.2);  // 2 + 3 s after the catch
    EXPECT_TRUE(trap.IsAction());
    EXPECT_EQ(trap.skeleton()->currentAnimation(0), trap._animAction);

    trap.level = 1;  // chance 0
    trap.SetStats();
    // A miss disarms the trap and, unlike a catch, starts no cooldown. The 20 s below are far more
    // than the 2 + 3 s after which a catch re-arms it.
    trap.Active(boss(1));
    EXPECT_FALSE(boss(1).held());
    EXPECT_FALSE(trap.IsAction());
    Step(20.0);
    EXPECT_FALSE(trap.IsAction());  // nothing re-arms a trap that missed
}

TEST_F(TowerTest, TrapSkillRaisesTheChanceInThePlayersRoomOnly) {
    Night();
    SeatOther(1);
    // Two entries of 50 add 100 points to the second level's chance of 0, so the player's trap is
    // certain to catch and the other certain to miss; no random roll is left in the test.
    Skill(SkillTreeType::Trap, 50, 2);
    auto& mine = Build<TowerTrap>(TowerType::Trap, 0, 1, 0);    // chance 0 + 100
    auto& theirs = Build<TowerTrap>(TowerType::Trap, 0, 1, 1);  // chance 0
    mine.Active(boss());
    EXPECT_TRUE(boss().held());
    EXPECT_TRUE(mine.IsAction());
    theirs.Active(boss());
    // A catch would have left it armed while holding the boss, so the disarmed state shows that it
    // missed.
    EXPECT_FALSE(theirs.IsAction());
}

// --- Resource devices ------------------------------------------------------------------------

TEST_F(TowerTest, CashMachinesPayEverySecondAndOnlyAtm4TakesItsSkill) {
    Night();
    Character& other = SeatOther(1);
    Skill(SkillTreeType::ATM4, 2, 2);
    struct Case {
        const char* name;
        TowerType type;
        size_t room;
        int level;
        int perSecond;
    };
    // Pay is the record's goldCollect, and Atm4 adds its skill in the player's room: 3 + 2 × 2 =
    // 7. Elsewhere the 3 or 5 of the record stands alone.
    for (const Case c : {Case{"Atm1 ignores the ATM4 skill", TowerType::Atm1, 0, 0, 3},
                         Case{"Atm2 at its second level", TowerType::Atm2, 0, 1, 5},
                         Case{"Atm3 ignores the ATM4 skill", TowerType::Atm3, 0, 0, 3},
                         Case{"Atm4 with ATM4 2 x 2", TowerType::Atm4, 0, 0, 7},
                         Case{"Atm4 in a bot's room", TowerType::Atm4, 1, 0, 3}}) {
        SCOPED_TRACE(c.name);
        Character& owner = c.room == 0 ? static_cast<Character&>(player()) : other;
        Build<TowerATM>(c.type, 0, c.level, c.room);
        const int gold = owner.gold;
        fx.gold.clear();
        // Payments fall at 1, 2 and 3 s; stopping half way to the fourth keeps frame rounding from
        // changing the number.
        Step(3.5);
        EXPECT_EQ(owner.gold - gold, 3 * c.perSecond);
        std::vector<int> popups;  // the computers show their (zero) pay too
        for (int g : fx.gold)
            if (g != 0) popups.push_back(g);
        EXPECT_EQ(popups, std::vector<int>(3, c.perSecond));
        // Frees the cell for the next case, which builds on the same one.
        room(c.room).cells[0].Get()->RemoveTower();
        engine.StepFrames(1, kFrame);
        EXPECT_EQ(room(c.room).GetTower(c.type), nullptr);
    }
}

TEST_F(TowerTest, EnergyGeneratorPaysEverySecondAndPlaysIdleOnce) {
    Night();
    auto& generator = Build<TowerEnergyGenerator>(TowerType::EnergyGenerator, 0);
    // Read after the generator has started, so the differences below hold its payments alone.
    const int energy = player().energy;
    Step(1.1);
    EXPECT_EQ(player().energy - energy, 2);
    EXPECT_EQ(fx.energy, std::vector<int>{2});
    const engine::TrackEntry* track = generator.skeleton()->state().Current(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animation, "Idle");
    // The animation is played once for a payment and not looped, so the track shows the last
    // payment's run.
    EXPECT_FALSE(track->loop);
    // 3.1 s in total make three payments of 2, hence 6.
    Step(2.0);
    EXPECT_EQ(player().energy - energy, 6);
}

// --- Texts -----------------------------------------------------------------------------------

TEST_F(TowerTest, DescriptionsFormatTheLevelValues) {
    Night();
    GameObject& parent = GameObject::Create("Shelf");
    struct Case {
        TowerType type;
        int level;
        const char* text;
    };
    // The level is an index into the records. The gun's text shows the record's range, 3.5,
    // without the half unit that its stats add. Whole numbers are written without decimals, so a
    // timeShock or timeTrap of 2.0 reads "2s", while 12.5 and 4.5 keep theirs.
    const Case cases[] = {
        {TowerType::Gun, 1, "伤害: <color=#00FF00>20</color> 攻击范围: <color=#00FF00>3.5</color>"},
        {TowerType::Atm3, 1, "获得金币: <color=#00FF00>5</color>金币/s"},
        {TowerType::EnergyGenerator, 0, "获得能量:\n<color=#00FF00>2</color> 能量/s"},
        {TowerType::RepairEngine, 0, "它恢复 <color=#00FF00>5</color>% 的你的生命值每秒"},
        {TowerType::ChemicalBottle, 1, "提升武器射速 <color=#00FF00>30</color>%"},
        {TowerType::PowerBooster, 0,
         "当Boss攻击你时，这个设备会使武器的速度增加<color=#00FF00>10</color>%"},
        {TowerType::NavigationSystem, 1, "提升武器攻击范围 <color=#00FF00>12.5</color>%"},
        {TowerType::ShockEngine, 1,
         "当被怪物攻击时，你有 <color=#00FF00>100</color>% 机会眩晕它 2s"},
        {TowerType::Fridge, 1, "它冻结门以减少BOSS的伤害 <color=#00FF00>20</color>%"},
        {TowerType::ScanMachine, 0,
         "Boss 失去 <color=#00FF00>10</color>% 最大 HP 每次当他攻击房门时"},
        {TowerType::DeathMachine, 0,
         "如果老板的生命值低于50%，将造成相当于 <color=#00FF00>25</color>% 他最大HP"},
        {TowerType::Siren, 1, "当门的生命值低于30%时，它对伤害免疫 <color=#00FF00>4.5</color>s"},
        {TowerType::Trap, 0, "如果Boss尝试逃离，你拥有 <color=#00FF00>100</color>% 机会困住它 2s"},
        {TowerType::CoinEngine, 1, "当你的武器击中怪物时，设备会给你额外的黄金"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Made on a plain object instead of a cell: the text depends on the template and the level
        // passed in, not on a room or the device's own level.
        Tower* tower = TowerManager::instance()->Create(c.type, parent);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->GetDescription(c.level), c.text);
    }
}

// --- Templates and records -------------------------------------------------------------------

TEST_F(TowerTest, ManagerKeepsOneTemplatePerKindAndBuildsDevicesOntoCells) {
    Night();
    TowerManager& manager = *TowerManager::instance();
    TowerTemplate first = Kind(TowerType::Fridge, {{{"reduceDamage", 10}}});
    first.timeCoolDown = 7.0f;
    TowerTemplate second = first;
    second.timeCoolDown = 9.0f;
    // Replaces the whole set from Night: the kinds not listed here, such as Trap, are gone. Of two
    // templates of one kind the first is kept, so the cooldown stays 7 and not 9.
    manager.SetTemplates({Kind(TowerType::Gun, {{{"damage", 1}}}, 6), first, second});
    EXPECT_TRUE(log.Contains("a second template of Fridge"));
    ASSERT_NE(manager.Get(TowerType::Fridge), nullptr);
    EXPECT_FLOAT_EQ(manager.Get(TowerType::Fridge)->timeCoolDown, 7.0f);
    EXPECT_EQ(manager.Get(TowerType::Trap), nullptr);
    EXPECT_TRUE(log.Contains("no template of Trap"));

    Cell& cell = *room(0).cells[0].Get();
    // Without a template the build is refused and the cell stays free, which the gun built on the
    // same cell next relies on.
    EXPECT_EQ(cell.BuildTower(TowerType::Trap), nullptr);
    Tower* gun = cell.BuildTower(TowerType::Gun);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gameObject().name(), "Gun");
    EXPECT_EQ(gun->transform().parent(), &cell.transform());
    EXPECT_NE(dynamic_cast<TowerGun*>(gun), nullptr);
    EXPECT_NE(gun->gameObject().GetComponent<engine::SkeletonAnimation>(), nullptr);
    EXPECT_NE(gun->gameObject().GetComponent<engine::AudioSource>(), nullptr);
    // The limit comes from the template's 6, not from the helper's default of 4.
    EXPECT_EQ(gun->amountLimit, 6);
    EXPECT_EQ(cell.towerCurrent.Get(), gun);
}

TEST_F(TowerTest, LevelListsAlsoAnswerToTheirKindsOwnNames) {
    Night();
    GameObject& parent = GameObject::Create("Shelf");
    auto make = [&parent](TowerType type) {
        return TowerManager::instance()->Create(type, parent);
    };
    auto* atm = dynamic_cast<TowerATM*>(make(TowerType::Atm2));
    auto* generator = dynamic_cast<TowerEnergyGenerator*>(make(TowerType::EnergyGenerator));
    auto* repair = dynamic_cast<TowerRepairEngine*>(make(TowerType::RepairEngine));
    auto* coin = dynamic_cast<TowerCoinEngine*>(make(TowerType::CoinEngine));
    // One check for all four casts, and a fatal one, because the lines below dereference every
    // pointer.
    ASSERT_TRUE(atm && generator && repair && coin);
    // Equal addresses: the kind's own name and _configs are the same list, not two copies, so a
    // change through one is seen through the other.
    EXPECT_EQ(&atm->_configATMs, &atm->_configs);
    EXPECT_EQ(&generator->_configEnergyMachines, &generator->_configs);
    EXPECT_EQ(&repair->_configRepairEngines, &repair->_configs);
    EXPECT_EQ(&coin->_configCoinEngines, &coin->_configs);
    ASSERT_EQ(atm->_configATMs.size(), 2u);
    EXPECT_EQ(atm->_configATMs[1].goldCollect, 5);
    EXPECT_EQ(generator->_configEnergyMachines.size(), 3u);
    EXPECT_FLOAT_EQ(repair->_configRepairEngines.at(0).percentHPDoor, 5.0f);
    EXPECT_EQ(coin->_configCoinEngines.size(), 2u);
}

TEST_F(TowerTest, MalformedLevelRecordsAreLoggedAndSkipped) {
    Night();
    TowerTemplate tpl =
        Kind(TowerType::Atm1, {{{"goldCollect", 3}}, {{"goldCollect", 4}}, {{"goldCollect", 6}}});
    tpl.levels[1]["goldPrice"] = "twenty";
    // Inserted before the third record, which moves to index 3. The five entries are then good,
    // bad price, not an object, good and bad goldCollect.
    tpl.levels.insert(tpl.levels.begin() + 2, nlohmann::json::array({1, 2}));
    // A fraction is refused where an integer is expected; it is not rounded.
    tpl.levels.push_back({{"goldCollect", 2.5}});
    TowerATM& atm = GameObject::Create("Atm").AddComponent<TowerATM>();
    atm.Configure(tpl);
    // Skipped records leave no gap: template records 0 and 3 become configs 0 and 1. The log
    // messages keep counting by the template's positions, so the two numberings differ after the
    // first skipped record.
    ASSERT_EQ(atm._configs.size(), 2u);
    EXPECT_EQ(atm._configs[0].goldCollect, 3);
    EXPECT_EQ(atm._configs[1].goldCollect, 6);
    EXPECT_TRUE(
        log.Contains("Device Atm1: level record 1 skipped: field 'goldPrice' must be an integer"));
    EXPECT_TRUE(log.Contains("Device Atm1: level record 2 is not an object; skipped"));
    EXPECT_TRUE(log.Contains(
        "Device Atm1: level record 4 skipped: field 'goldCollect' must be an integer"));
    // Configure takes the kind from the template, even with some of its records refused.
    EXPECT_EQ(atm.type, TowerType::Atm1);
}

}  // namespace
}  // namespace game::test
