/*
 * Derives the contents of nine save records from one generation number along two separate routes.
 * Expected builds the fields as JSON, while Apply sets the same values through the game's data
 * classes, whose state is shared and reached by static calls. WriteGeneration puts the JSON form
 * on disk without going through those classes, and StoredFields decodes a file back into the shape
 * Expected returns, so the two can be compared. The formulas are written out in both Expected and
 * Apply, so a change to one needs the same change in the other.
 */
#include "TrialRecords.h"

#include <fstream>
#include <iterator>

#include "game/data/BDataSerializer.h"
#include "game/data/DataBooster.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DataLevel.h"
#include "game/data/DataMaster.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/data/DataSkillTree.h"
#include "game/data/DataSkin.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"

namespace trials {
namespace {

// Order matters: g % 3 indexes this array, and the names are repeated as literal keys in Expected
// and Apply.
const char* const kSkins[] = {"Alpha", "Beta", "Gamma"};
constexpr int kSkillBits = 12;

// For g = 5 (binary 101), bits 0 and 2 give true and bit 1 gives false.
bool Bit(std::int64_t g, int bit) {
    return ((g >> bit) & 1) != 0;
}

}  // namespace

// Each name serves both as a file name and as the key that selects a branch in Expected.
const std::vector<std::string>& RecordNames() {
    static const std::vector<std::string> names = {
        "Game.DataBooster",   "Game.DataDailyGift", "Game.DataLevel",
        "Game.DataMaster",    "Game.DataResource",  "Game.DataSettings",
        "Game.DataSkillTree", "Game.DataSkin",      "Game.DataTutorial"};
    return names;
}

void UseTrialCatalogue() {
    std::vector<game::SkinConfig> skins;
    for (const char* name : kSkins) skins.push_back({name, name, "", "", 0, 0});
    game::SkinManager::instance().SetSkins(std::move(skins));
}

// g must not be negative, since g % 3 would then index before kSkins. A name that matches no
// branch yields an object holding only the sentinel.
nlohmann::json Expected(const std::string& name, std::int64_t g) {
    nlohmann::json out;
    if (name == "Game.DataBooster") {
        out = {{"_amountFreezeAllBoss", g},
               {"_amountDoubleDamage", g + 1},
               {"_amountLightning", g + 2},
               {"_amountProtectDoor", g + 3}};
    } else if (name == "Game.DataDailyGift") {
        // For g = 10 this gives 2, false and 10000.
        out = {{"_countRecive", g % 8}, {"_recived", Bit(g, 0)}, {"_time", g * 1000}};
    } else if (name == "Game.DataLevel") {
        out = {{"_level", g}};
    } else if (name == "Game.DataMaster") {
        out = {{"_adRewardSkip", Bit(g, 0)}, {"_adInterSkip", Bit(g, 1)}};
    } else if (name == "Game.DataResource") {
        out = {{"_gem", g}, {"_ticket", 2 * g}};
    } else if (name == "Game.DataSettings") {
        // 1.0 and 0.0 are exact in both float and double, so the floats set by Apply compare equal
        // to these.
        out = {{"_soundVolume", Bit(g, 0) ? 1.0 : 0.0},
               {"_musicVolume", Bit(g, 1) ? 1.0 : 0.0},
               {"_vibration", Bit(g, 2)}};
    } else if (name == "Game.DataSkillTree") {
        nlohmann::json flags = nlohmann::json::object();
        for (int b = 0; b < kSkillBits; ++b) flags["b" + std::to_string(b)] = Bit(g, b);
        out = {{"_datas", flags}};
    } else if (name == "Game.DataSkin") {
        // For g = 3 both Beta and Gamma are true and the selected skin is Alpha, as 3 % 3 is 0.
        out = {{"_datas", {{"Alpha", true}, {"Beta", Bit(g, 0)}, {"Gamma", Bit(g, 1)}}},
               {"_skinSelect", kSkins[g % 3]}};
    } else if (name == "Game.DataTutorial") {
        out = {{"_completeTut", Bit(g, 0)},
               {"_completeTutAirdrop", Bit(g, 1)},
               {"_completeTutBuildGun", Bit(g, 2)},
               {"_completeTutBuildEnergy", Bit(g, 3)},
               {"_completeTutBuildBTS", Bit(g, 4)}};
    }
    // Apply never sets this field, so after a save it can only come from what the record file
    // already held.
    out["_trialSentinel"] = "kept by every save of " + name;
    return out;
}

void TouchAll() {
    using namespace game;
    DataBooster::amountFreezeAllBoss();
    DataDailyGift::countRecive();
    DataLevel::level();
    DataMaster::adInterSkip();
    DataResource::gem();
    DataSettings::soundVolume();
    DataSkillTree::datas();
    DataSkin::skinSelect();
    DataTutorial::completeTut();
}

void Apply(std::int64_t g) {
    using namespace game;
    // Expected keeps 64 bits, so the two agree only while 2 * g, the largest int value set here,
    // fits in an int.
    const int i = static_cast<int>(g);
    DataBooster::amountFreezeAllBoss().SetValue(i);
    DataBooster::amountDoubleDamage().SetValue(i + 1);
    DataBooster::amountLightning().SetValue(i + 2);
    DataBooster::amountProtectDoor().SetValue(i + 3);
    DataDailyGift::countRecive().SetValue(i % 8);
    DataDailyGift::recieved().SetValue(Bit(g, 0));
    DataDailyGift::timeTicks().SetValue(g * 1000);
    DataLevel::level().SetValue(i);
    DataMaster::SetAdRewardSkip(Bit(g, 0));
    DataMaster::adInterSkip().SetValue(Bit(g, 1));
    DataResource::gem().SetValue(i);
    DataResource::ticket().SetValue(2 * i);
    DataSettings::soundVolume().SetValue(Bit(g, 0) ? 1.0f : 0.0f);
    DataSettings::musicVolume().SetValue(Bit(g, 1) ? 1.0f : 0.0f);
    DataSettings::vibration().SetValue(Bit(g, 2));
    // The flags are assigned entry by entry in the container, not through SetValue as the scalar
    // fields are.
    for (int b = 0; b < kSkillBits; ++b)
        DataSkillTree::datas()["b" + std::to_string(b)] = Bit(g, b);
    DataSkin::datas()["Alpha"] = true;
    DataSkin::datas()["Beta"] = Bit(g, 0);
    DataSkin::datas()["Gamma"] = Bit(g, 1);
    DataSkin::skinSelect().SetValue(kSkins[g % 3]);
    DataTutorial::SetCompleteTut(Bit(g, 0));
    DataTutorial::SetCompleteTutAirdrop(Bit(g, 1));
    DataTutorial::SetCompleteTutBuildGun(Bit(g, 2));
    DataTutorial::SetCompleteTutBuildEnergy(Bit(g, 3));
    DataTutorial::SetCompleteTutBuildBTS(Bit(g, 4));
}

void WriteGeneration(const fs::path& recordsFolder, std::int64_t g) {
    fs::create_directories(recordsFolder);
    for (const std::string& name : RecordNames()) {
        const auto bytes = game::BDataSerializer::ToBytes(Expected(name, g));
        WriteAll(recordsFolder / name, std::string(bytes.begin(), bytes.end()));
    }
}

// On success `error` is left untouched, so judge the result by whether the JSON is null.
nlohmann::json StoredFields(const fs::path& file, std::string* error) {
    std::string why;
    auto fields = game::BDataSerializer::FromBytes(ReadAll(file), why);
    if (!fields) {
        if (error) *error = why;
        return nullptr;
    }
    // Expected has no version key, so leaving it in would make every comparison differ.
    fields->erase(game::BDataSerializer::kVersionKey);
    return *fields;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The parent folder must already exist, which is why WriteGeneration
// creates it first.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace trials
