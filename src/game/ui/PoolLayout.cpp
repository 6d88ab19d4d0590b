/*
 * Prepares the object pool of a level: prefab templates built in code, and the groups that say
 * which of them to pool, under which id and in what amount. Configure runs the whole sequence:
 * register the templates, parse the layout file, fall back to the built-in layout, then let
 * TowerManager fill the gaps. Templates have to be registered before a layout is parsed, because
 * each entry is looked up by name in PrefabLibrary. File and built-in layout go through the same
 * parser, which rejects a malformed document outright but drops just the faulty group or entry
 * within a good one.
 */
#include "game/ui/PoolLayout.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "framework/pool/PoolManager.h"
#include "framework/singletons/PrefabLibrary.h"
#include "game/devices/TowerManager.h"
#include "game/level/Bullet.h"
#include "game/ui/BulletView.h"
#include "game/ui/EffectResource.h"
#include "game/ui/HintView.h"
#include "game/ui/LevelUpView.h"
#include "game/ui/LightningView.h"
#include "game/ui/PooledEffect.h"
#include "game/ui/UpgradeBurstView.h"
#include "game/ui/WorldViews.h"

namespace game {

namespace {

using nlohmann::json;

constexpr float kUpgradeBurstSeconds = 1.0f;

// Returns the object itself and not the new child, so a builder can end with this call.
engine::GameObject& WithChild(engine::GameObject& object, const char* child) {
    engine::GameObject::Create(child, &object);
    return object;
}

// The library key carries the "Pool/" prefix while the prefab keeps the bare name: "FxUpgrade" is
// found as "Pool/FxUpgrade". Layout entries must use the prefixed form.
void Register(const std::string& name, framework::Prefab::Builder build) {
    framework::PrefabLibrary::Register("Pool/" + name, framework::Prefab(name, std::move(build)));
}

// Has to agree with the names ReadEntry puts together for perGunLevel entries: "Pool/Bullet" for
// level 3 becomes "Pool/Bullet_3".
std::string BulletName(int id) {
    return "Bullet_" + std::to_string(id);
}

/// Reads one object entry into `out`; false (logged) when it is unusable.
bool ReadEntry(const json& entry, const std::string& where, std::string_view source, int gunLevels,
               std::vector<framework::PoolObject>& out) {
    // The result is false every time, so a check can log and leave in one statement. The message
    // gives the full place, such as "pool.json: groups[0].objects[2].amount".
    auto problem = [&](const std::string& field, const char* what) {
        spdlog::error("{}: {}{}: {}; entry skipped", source, where, field, what);
        return false;
    };
    if (!entry.is_object()) return problem("", "expected an object");
    const auto tpl = entry.find("template");
    if (tpl == entry.end() || !tpl->is_string() || tpl->get<std::string>().empty())
        return problem(".template", "expected a template name");
    const auto amount = entry.find("amount");
    // The type test comes before the read, so text or a fraction such as 2.5 is reported and not
    // converted. An amount of 0 is accepted.
    if (amount == entry.end() || !amount->is_number_integer() || amount->get<int>() < 0)
        return problem(".amount", "expected a whole number of 0 or more");
    const std::string path = tpl->get<std::string>();
    const int count = amount->get<int>();

    // Shared by both kinds of entry; path and count are already checked here, and only the
    // template's existence is still open.
    auto add = [&](int id, const std::string& templatePath) {
        const framework::Prefab* prefab = framework::PrefabLibrary::Load(templatePath);
        if (!prefab) return problem(".template", "no such template");
        out.push_back({id, *prefab, count});
        return true;
    };
    if (const auto per = entry.find("perGunLevel");
        per != entry.end() && per->is_boolean() && per->get<bool>()) {
        bool ok = true;
        // add stands before "&& ok" so that the remaining levels are still tried after one fails.
        // With gunLevels 3 the ids are 1, 2 and 3, each with the full amount, and an "id" in the
        // entry is not read.
        for (int id = 1; id <= gunLevels; ++id) ok = add(id, path + "_" + std::to_string(id)) && ok;
        return ok;
    }
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_number_integer())
        return problem(".id", "expected a whole number");
    return add(id->get<int>(), path);
}

}  // namespace

// Only builders are stored here; the objects are made when a builder is called with a parent. The
// bullet templates depend on gunLevels, so the same number must be used when the layout is parsed.
void PoolLayout::RegisterTemplates(int gunLevels) {
    Register("EffectResource", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& popup = engine::GameObject::Create("EffectResource", parent);
        WorldViews::DressResourcePopup(popup);
        popup.AddComponent<EffectResource>();
        return popup;
    });
    Register("FxUpgrade", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& burst = engine::GameObject::Create("FxUpgrade", parent);
        // The burst gets its lifetime from the constant above, while the lightning below takes it
        // from its own view class.
        burst.AddComponent<PooledEffect>(kUpgradeBurstSeconds);
        burst.AddComponent<UpgradeBurstView>();
        return WithChild(burst, "Visual");
    });
    Register("FxLightning", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& strike = engine::GameObject::Create("FxLightning", parent);
        strike.AddComponent<PooledEffect>(LightningView::kLifetime);
        strike.AddComponent<LightningView>();
        return strike;
    });
    Register("FxLevelUpBoss", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& effect = engine::GameObject::Create("FxLevelUpBoss", parent);
        effect.AddComponent<LevelUpView>();
        return WithChild(effect, "Visual");
    });
    Register("NotifiUpgrade", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& hint = engine::GameObject::Create("NotifiUpgrade", parent);
        hint.AddComponent<HintView>();
        WithChild(hint, "Cell");
        return WithChild(hint, "Arrow");
    });
    for (int id = 1; id <= gunLevels; ++id) {
        const std::string name = BulletName(id);
        // The name is captured by value because the builder is kept after this loop pass has
        // ended.
        Register(name, [name](engine::GameObject* parent) -> engine::GameObject& {
            Bullet& bullet = Bullet::Make(parent, name);
            bullet.gameObject().AddComponent<BulletView>();
            return bullet.gameObject();
        });
    }
}

// An empty optional means the document as a whole is unusable. An empty "groups" list is valid and
// gives an empty vector, so Configure does not fall back to the built-in layout for it.
std::optional<std::vector<framework::PoolGroup>> PoolLayout::FromJson(const json& doc,
                                                                      std::string_view source,
                                                                      int gunLevels) {
    if (!doc.is_object()) {
        spdlog::error("{}: expected an object", source);
        return std::nullopt;
    }
    if (const auto v = doc.find("version");
        v == doc.end() || !v->is_number_integer() || v->get<long long>() != kFormatVersion) {
        spdlog::error("{}: version: expected {}", source, kFormatVersion);
        return std::nullopt;
    }
    const auto groups = doc.find("groups");
    if (groups == doc.end() || !groups->is_array()) {
        spdlog::error("{}: groups: expected a list", source);
        return std::nullopt;
    }
    std::vector<framework::PoolGroup> out;
    for (size_t g = 0; g < groups->size(); ++g) {
        const json& group = (*groups)[g];
        const std::string where = "groups[" + std::to_string(g) + "]";
        if (!group.is_object() || !group.contains("id") || !group["id"].is_number_integer()) {
            spdlog::error("{}: {}.id: expected a whole number; group skipped", source, where);
            continue;
        }
        framework::PoolGroup pg;
        pg.id = group["id"].get<int>();
        // The name is optional: a missing one, or one that is not text, leaves the group's default
        // and is not logged.
        if (const auto name = group.find("name"); name != group.end() && name->is_string())
            pg.name = name->get<std::string>();
        const auto objects = group.find("objects");
        if (objects == group.end() || !objects->is_array()) {
            spdlog::error("{}: {}.objects: expected a list; group skipped", source, where);
            continue;
        }
        // The result of ReadEntry is left aside on purpose of keeping the good entries: a bad one
        // is already logged, and the group is added even if none of its entries could be used.
        for (size_t o = 0; o < objects->size(); ++o)
            ReadEntry((*objects)[o], where + ".objects[" + std::to_string(o) + "]", source,
                      gunLevels, pg.listPoolObject);
        out.push_back(std::move(pg));
    }
    return out;
}

std::vector<framework::PoolGroup> PoolLayout::Default(int gunLevels) {
    // The JSON library reads a braced list of pairs that start with a string as an object and
    // other lists as arrays, so the depth of the braces decides the structure. The single
    // "Bullets" entry grows with gunLevels: 3 levels give three pool objects of 8 each.
    const json doc = {
        {"version", kFormatVersion},
        {"groups",
         {{{"name", "Effects"},
           {"id", 0},
           {"objects",
            {{{"id", 0}, {"template", "Pool/EffectResource"}, {"amount", 12}},
             {{"id", 3}, {"template", "Pool/FxLightning"}, {"amount", 6}},
             {{"id", 4}, {"template", "Pool/FxUpgrade"}, {"amount", 4}}}}},
          {{"name", "Bullets"},
           {"id", 1},
           {"objects", {{{"perGunLevel", true}, {"template", "Pool/Bullet"}, {"amount", 8}}}}},
          {{"name", "Level"},
           {"id", 2},
           {"objects",
            {{{"id", 0}, {"template", "Pool/FxLevelUpBoss"}, {"amount", 2}},
             {{"id", 1}, {"template", "Pool/NotifiUpgrade"}, {"amount", 12}}}}}}}};
    // Going through FromJson gives these entries the same template lookup and logging as the
    // file's. Were the document refused, the result would be no groups at all.
    return FromJson(doc, "built-in pool layout", gunLevels)
        .value_or(std::vector<framework::PoolGroup>{});
}

bool PoolLayout::Configure(framework::PoolManager& pool, const engine::Resources& resources,
                           int gunLevels) {
    // A pool that already has groups is left as it is, and no templates are registered either;
    // false tells the caller that nothing was done.
    if (!pool.listPoolGroup.empty()) return false;
    RegisterTemplates(gunLevels);
    // Stays empty both when the file cannot be loaded and when FromJson rejects it, so one test
    // below covers both cases.
    std::optional<std::vector<framework::PoolGroup>> layout;
    if (const auto doc = resources.LoadJson(kResource))
        layout = FromJson(*doc, "pool.json", gunLevels);
    if (!layout) {
        spdlog::warn("pool.json unusable; the built-in pool layout is used");
        layout = Default(gunLevels);
    }
    // This assignment replaces the whole list, so the additions from TowerManager have to come
    // after it or they would be lost.
    pool.listPoolGroup = std::move(*layout);
    // Anything the layout left out that the devices need (bullets of every gun level, the hint).
    TowerManager::AddPoolTemplates(pool, gunLevels);
    return true;
}

}  // namespace game
