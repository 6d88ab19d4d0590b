// The pictures the build and upgrade panels show: every avatar the shipped content names (each
// door and computer level, each level of every device kind) is a picture under the assets
// folder that the game's image loader reads (scripts/make-avatars.py draws them), and the panels
// draw it in place of their stand-in tile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/level/LevelContent.h"
#include "game/level/TowerType.h"
#include "game/ui/PanelKit.h"

namespace app::test {
namespace {

/// (where it is named, avatar name) for every level of the shipped content.
std::vector<std::pair<std::string, std::string>> ContentAvatars(const game::LevelContent& content) {
    std::vector<std::pair<std::string, std::string>> avatars;
    for (size_t i = 0; i < content.doorConfigs.size(); ++i)
        avatars.emplace_back("door level " + std::to_string(i), content.doorConfigs[i].avatar);
    for (size_t i = 0; i < content.computerConfigs.size(); ++i)
        avatars.emplace_back("computer level " + std::to_string(i),
                             content.computerConfigs[i].avatar);
    for (const auto& tower : content.towers) {
        if (!tower) continue;
        for (size_t i = 0; i < tower->levels.size(); ++i)
            avatars.emplace_back(tower->name + " level " + std::to_string(i),
                                 tower->levels[i].value("avatar", std::string{}));
    }
    return avatars;
}

TEST(AvatarArtTest, EveryAvatarOfTheContentIsAPictureTheLoaderReads) {
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    const auto content = game::LevelContent::Load(engine::Resources(ROOMSIEGE_ASSETS_DIR));
    ASSERT_TRUE(content);
    const auto avatars = ContentAvatars(*content);
    ASSERT_FALSE(avatars.empty());
    engine::TextureLibrary images(nullptr, ROOMSIEGE_ASSETS_DIR);
    for (const auto& [where, avatar] : avatars) {
        SCOPED_TRACE(where + ": '" + avatar + "'");
        ASSERT_FALSE(avatar.empty());
        const engine::Texture& picture = images.Get(game::PanelKit::AvatarImage(avatar));
        EXPECT_TRUE(picture) << "missing or unreadable; run scripts/make-avatars.py";
        EXPECT_EQ(picture.width, 128);
        EXPECT_EQ(picture.height, 128);
    }
}

TEST(AvatarArtTest, AvatarNamesArePngFilesUnlessTheyNameTheirOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"avatars/door_1", "avatars/door_1.png"},
        {"avatars/atm2_5", "avatars/atm2_5.png"},
        {"avatars/door_1.png", "avatars/door_1.png"},
        {"art.v2/gun_3", "art.v2/gun_3.png"},  // a dot in a folder is not an extension
        {"", ""},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(game::PanelKit::AvatarImage(name), file) << name;
}

/// The panels' picture tile as a renderer sees it: the art untinted without a caption, or the
/// tile's colour with its caption when the art is missing.
TEST(AvatarArtTest, PanelsDrawThePictureAndCaptionOnlyAMissingOne) {
    auto platform = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    ASSERT_TRUE(platform);
    engine::Engine engine{engine::EngineConfig{.seed = 1, .headless = true}};
    engine.AddSystem<engine::RenderSystem>(
        *platform, engine::RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR});
    engine::GameObject& canvas = engine::UIFactory::CreateCanvas("Panels", 0);
    const engine::Color tile = engine::Color::FromRgb(0xA1887F);
    const struct {
        const char* avatar;
        bool drawn;
    } cases[] = {{"avatars/door_2", true}, {"avatars/no_such_picture_1", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        engine::GameObject& content = engine::UIFactory::CreateStretched(canvas, "Content");
        game::PanelKit::ReplaceAvatar(content, c.avatar, "D", tile);
        const engine::Transform* avatar = content.transform().Find("Avatar");
        ASSERT_NE(avatar, nullptr);
        const auto* image = avatar->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(!image->sprite().empty(), c.drawn);
        EXPECT_EQ(avatar->Find("Caption") != nullptr, !c.drawn);
        EXPECT_EQ(image->color().r == tile.r && image->color().g == tile.g, !c.drawn)
            << "the art is drawn untinted; the stand-in tile keeps its colour";
    }
}

}  // namespace
}  // namespace app::test
