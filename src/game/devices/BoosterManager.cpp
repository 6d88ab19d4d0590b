/*
 * Reads the booster list and handles the buying and using of stock. Load parses the document
 * through FromJson, which drops bad entries but refuses a wrong document as a whole. Buy and Use
 * both reach the stored amounts through Stock, and both finish their checks before they change a
 * value, so a refusal costs the player nothing. Use hands the chosen effect a single number from
 * ActiveTime, which may be doubled by the player's skin.
 */
#include "game/devices/BoosterManager.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/storage/Resources.h"
#include "framework/notices/UINotificationText.h"
#include "game/data/BDataHelper.h"
#include "game/data/DataBooster.h"
#include "game/data/DataResource.h"
#include "game/devices/DoubleDamage.h"
#include "game/devices/FreezeAllBoss.h"
#include "game/devices/Lightning.h"
#include "game/devices/ProtectDoor.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"

namespace game {

namespace {

using nlohmann::json;

/// Reads one list entry; nullopt (logged) when it is unusable.
std::optional<BoosterConfig> ReadEntry(const json& entry, const std::string& where,
                                       std::string_view source) {
    // `where` and `field` are joined without a gap, giving for example "boosters.json:
    // boosters[2].type: not a booster kind; entry skipped".
    auto problem = [&](const char* field, const char* what) {
        spdlog::error("{}: {}{}: {}; entry skipped", source, where, field, what);
        return std::nullopt;
    };
    if (!entry.is_object()) return problem("", "expected an object");
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
        return problem(".type", "expected a booster kind");
    const auto kind = ParseBoosterType(type->get<std::string>());
    if (!kind) return problem(".type", "not a booster kind");
    BoosterConfig config;
    config.type = *kind;
    for (const char* field : {"icon", "name", "description"}) {
        const auto text = entry.find(field);
        if (text == entry.end()) continue;
        if (!text->is_string()) {
            spdlog::error("{}: {}.{}: expected a text; entry skipped", source, where, field);
            return std::nullopt;
        }
        // The first letter picks the member, so a new text field needs an initial other than i, n
        // or d, and a branch of its own.
        std::string& out = field[0] == 'i'   ? config.icon
                           : field[0] == 'n' ? config.name
                                             : config.description;
        out = text->get<std::string>();
    }
    struct Number {
        const char* field;
        int* out;
    };
    for (const Number& n :
         {Number{"price", &config.price}, Number{"timeActive", &config.timeActive},
          Number{"coolDown", &config.coolDown}}) {
        const auto value = entry.find(n.field);
        // A missing number keeps its default of 0; a negative one or a fraction drops the whole
        // entry.
        if (value == entry.end()) continue;
        if (!value->is_number_integer() || value->get<int>() < 0) {
            spdlog::error("{}: {}.{}: expected a whole number of 0 or more; entry skipped", source,
                          where, n.field);
            return std::nullopt;
        }
        *n.out = value->get<int>();
    }
    return config;
}

}  // namespace

bool BoosterManager::Load(const engine::Resources& resources) {
    const auto doc = resources.LoadJson(kResource);
    if (!doc) return false;
    auto list = FromJson(*doc, "boosters.json");
    if (!list) return false;
    // Assigned only after a full parse, so a failed load keeps the list from before.
    boosters = std::move(*list);
    return true;
}

std::optional<std::vector<BoosterConfig>> BoosterManager::FromJson(const json& doc,
                                                                   std::string_view source) {
    if (!doc.is_object()) {
        spdlog::error("{}: expected an object", source);
        return std::nullopt;
    }
    // A missing version reads as 0. Unlike in the skin catalogue, a version that differs refuses
    // the document.
    if (doc.value("version", 0) != kFormatVersion) {
        spdlog::error("{}: version: expected {}", source, kFormatVersion);
        return std::nullopt;
    }
    const auto list = doc.find("boosters");
    if (list == doc.end() || !list->is_array()) {
        spdlog::error("{}: boosters: expected a list", source);
        return std::nullopt;
    }
    std::vector<BoosterConfig> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "boosters[" + std::to_string(i) + "]";
        auto config = ReadEntry((*list)[i], where, source);
        if (!config) continue;
        // Only warns: the repeat is still added below. Find stops at the first entry, and
        // BoosterGameplay skips a kind that already has a button.
        for (const BoosterConfig& seen : out)
            if (seen.type == config->type)
                spdlog::warn("{}: {}.type: {} is listed twice; the first entry is used", source,
                             where, ToString(config->type));
        out.push_back(std::move(*config));
    }
    // An empty list is a valid result and differs from nullopt: Load then replaces the old
    // boosters with none.
    return out;
}

// Ties a kind to its stored amount. The result points at the record's own value, so SetValue
// through it changes the stock. A new kind needs a case here, or it counts as 0 and can be neither
// bought nor used.
BValue<int>* BoosterManager::Stock(BoosterType type) {
    switch (type) {
        case BoosterType::FreezeAllBoss:
            return &DataBooster::amountFreezeAllBoss();
        case BoosterType::DoubleDamage:
            return &DataBooster::amountDoubleDamage();
        case BoosterType::Lightning:
            return &DataBooster::amountLightning();
        case BoosterType::ProtectDoor:
            return &DataBooster::amountProtectDoor();
    }
    return nullptr;
}

int BoosterManager::GetAmountBooster(BoosterType type) {
    const BValue<int>* stock = Stock(type);
    return stock ? stock->value() : 0;
}

const BoosterConfig* BoosterManager::Find(BoosterType type) const {
    for (const BoosterConfig& config : boosters)
        if (config.type == type) return &config;
    return nullptr;
}

int BoosterManager::GetCooldownBooster(BoosterType type) const {
    const BoosterConfig* config = Find(type);
    // A kind absent from the list falls back to the default cooldown here, but to an active time
    // of 0 in GetTimeActiveBooster.
    return config ? config->coolDown : kDefaultCooldown;
}

int BoosterManager::GetTimeActiveBooster(BoosterType type) const {
    const BoosterConfig* config = Find(type);
    return config ? config->timeActive : 0;
}

float BoosterManager::ActiveTime(BoosterType type, const Gameplay& gameplay) const {
    float t = static_cast<float>(GetTimeActiveBooster(type));
    const Player* player = gameplay.player.Get();
    // The doubling applies whatever the kind: 5 seconds become 10, and for Lightning 5 strikes
    // become 10.
    if (player && player->nameSkin() == kDoubleTimeSkin) t *= 2.0f;
    return t;
}

BoosterUse BoosterManager::Use(BoosterType type) {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay || gameplay->state != GameState::Play) return BoosterUse::NotInPlay;
    BValue<int>* stock = Stock(type);
    if (!stock) return BoosterUse::NotInPlay;
    if (stock->value() <= 0) {
        spdlog::info("{}: none in stock", ToString(type));
        framework::UINotificationText::Push(kNoStockNotice);
        return BoosterUse::NoStock;
    }
    // Checked before the stock is reduced, so a Lightning with no target or a ProtectDoor with no
    // door keeps its unit.
    if (type == BoosterType::Lightning && !Lightning::AnyBossOnWay(*gameplay))
        return BoosterUse::NoBossOnWay;
    if (type == BoosterType::ProtectDoor && !ProtectDoor::PlayerDoor(*gameplay))
        return BoosterUse::NoDoor;

    const float t = ActiveTime(type, *gameplay);
    // The unit is spent before the effect starts. No SaveAll follows here, unlike in Buy.
    stock->SetValue(stock->value() - 1);
    spdlog::info("{}", ToString(type));
    switch (type) {
        case BoosterType::FreezeAllBoss:
            FreezeAllBoss::Apply(*gameplay, t);
            break;
        case BoosterType::DoubleDamage:
            DoubleDamage::Apply(*gameplay, t);
            break;
        case BoosterType::Lightning:
            Lightning::Apply(*gameplay, t);
            break;
        case BoosterType::ProtectDoor:
            ProtectDoor::Apply(*gameplay, t);
            break;
    }
    return BoosterUse::Used;
}

bool BoosterManager::Buy(const BoosterConfig& config) {
    BValue<int>& gems = DataResource::gem();
    BValue<int>* stock = Stock(config.type);
    // Checked before the gems, so a kind without a stock takes no payment.
    if (!stock) return false;
    // Having exactly the price is enough: 50 gems at a price of 50 leave 0 and add one unit.
    if (gems.value() < config.price) {
        framework::UINotificationText::Push(kNotEnoughGems);
        return false;
    }
    gems.SetValue(gems.value() - config.price);
    stock->SetValue(stock->value() + 1);
    BDataHelper::SaveAll();  // a purchase is kept even if the game dies before it quits
    return true;
}

}  // namespace game
