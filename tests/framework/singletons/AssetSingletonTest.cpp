/*
 * Checks that a typed asset record is loaded on first request, kept afterwards, asked for again
 * when a load gave nothing usable, and read afresh by a new engine. Both tests follow the same
 * order: construct an engine, point the asset source at a callback or a folder, and then ask
 * Tuning::instance(). The pointer is null as long as no load has succeeded, so its first use is
 * behind an ASSERT_NE.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/singletons/AssetSingleton.h"

namespace game {
/// Stands in for an authored tuning record.
struct TestTuning {
    float walkSpeed = 1.0f;
    int period = 0;
};
inline void from_json(const nlohmann::json& j, TestTuning& t) {
    t.walkSpeed = j.value("walkSpeed", t.walkSpeed);
    // Unlike value(), at() throws when the key is absent, so period is required while walkSpeed
    // falls back to 1.0.
    t.period = j.at("period").get<int>();
}
}  // namespace game

namespace {

using Tuning = framework::AssetSingleton<game::TestTuning>;

TEST(AssetSingletonTest, LoadsFromTheQualifiedPathAndRetriesWhenMissing) {
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    EXPECT_EQ(Tuning::resourcePath(), "SingletonScriptableObjects/Game.TestTuning");

    std::vector<std::string> asked;
    int reads = 0;
    framework::AssetSource::SetLoader([&](std::string_view path) -> std::optional<nlohmann::json> {
        asked.emplace_back(path);
        if (++reads == 1) return std::nullopt;                    // not there yet
        // This object parses, but from_json throws on it for want of period, so the second request
        // must also answer null.
        if (reads == 2) return nlohmann::json{{"walkSpeed", 2}};  // unusable: no period
        return nlohmann::json{{"walkSpeed", 3.5}, {"period", 86400}};
    });
    EXPECT_EQ(Tuning::instance(), nullptr);
    EXPECT_EQ(Tuning::instance(), nullptr);
    ASSERT_NE(Tuning::instance(), nullptr);
    EXPECT_FLOAT_EQ(Tuning::instance()->walkSpeed, 3.5f);
    EXPECT_EQ(Tuning::instance()->period, 86400);
    EXPECT_EQ(reads, 3) << "loaded once, then kept";
    EXPECT_EQ(asked.front(), "SingletonScriptableObjects/Game.TestTuning");
}

TEST(AssetSingletonTest, ReadsJsonFilesUnderTheAssetsFolderPerEngine) {
    const auto root = std::filesystem::temp_directory_path() / "roomsiege_asset_singleton_test";
    std::filesystem::create_directories(root / "SingletonScriptableObjects");
    std::ofstream(root / "SingletonScriptableObjects" / "Game.TestTuning.json")
        << R"({"period": 7})";
    {
        engine::Engine eng{engine::EngineConfig{.seed = 1}};
        framework::AssetSource::SetRoot(root);
        ASSERT_NE(Tuning::instance(), nullptr);
        EXPECT_EQ(Tuning::instance()->period, 7);
        // The change is made in memory only; the file still says 7. Reading 7 under the next
        // engine therefore proves a new load, since a kept object would answer 99.
        Tuning::instance()->period = 99;
    }
    engine::Engine next{engine::EngineConfig{.seed = 1}};
    framework::AssetSource::SetRoot(root);
    ASSERT_NE(Tuning::instance(), nullptr);
    EXPECT_EQ(Tuning::instance()->period, 7) << "a new engine reads the asset afresh";
    std::filesystem::remove_all(root);
}

}  // namespace
