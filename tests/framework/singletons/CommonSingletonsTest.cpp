/*
 * Checks three kinds of single shared component: one made on request and not made again once
 * destroyed, one that a placed object can supply, and one built from a registered prefab template.
 * Each test starts its own engine, because the components live on that engine's game objects.
 * Where an object is destroyed, the engine is stepped once before the singleton is asked for
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/singletons/BaseInstance.h"
#include "framework/singletons/PrefabLibrary.h"
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonPrefab.h"

namespace fwtest {

class OldManager : public framework::common::Singleton<OldManager> {
public:
    // Counts Init() runs, so the test can tell that a second Instance() call returns the old
    // object without initialising it again.
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class OldScenes : public framework::common::BaseInstance<OldScenes> {};

class SettingsPopup : public framework::common::SingletonPrefab<SettingsPopup> {
public:
    // The path has to equal the key passed to PrefabLibrary::Register in the test, as it links
    // this class to its template.
    static constexpr framework::common::PrefabAttribute kPrefab{"UI/Settings", 0};
};

class PlainPanel : public framework::common::SingletonPrefab<PlainPanel> {};

}  // namespace fwtest

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

TEST(CommonSingletonsTest, SingletonCreatesOnceRunsInitAndIsNotRecreatedAfterDestruction) {
    Engine eng{EngineConfig{.seed = 1}};
    fwtest::OldManager* m = fwtest::OldManager::Instance();
    ASSERT_NE(m, nullptr);
    // The name joins a fixed prefix and the qualified type with its first letter raised:
    // fwtest::OldManager becomes Fwtest.OldManager.
    EXPECT_EQ(m->gameObject().name(), "(Singleton) Fwtest.OldManager");
    EXPECT_EQ(m->gameObject().scene(), &eng.persistentScene());
    EXPECT_EQ(fwtest::OldManager::Instance(), m);
    EXPECT_EQ(m->inits, 1);

    GameObject::Destroy(&m->gameObject());
    eng.Step(0.02);
    // Null here is the intended answer, so callers of this kind must expect it once the object was
    // destroyed. BaseInstance in the next test makes a replacement instead.
    EXPECT_EQ(fwtest::OldManager::Instance(), nullptr);
    EXPECT_EQ(eng.Find("(Singleton) Fwtest.OldManager"), nullptr);
}

TEST(CommonSingletonsTest, BaseInstanceRegistersWhenCreatedOrMakesOne) {
    Engine eng{EngineConfig{.seed = 1}};
    auto& placed = GameObject::Create("Placed").AddComponent<fwtest::OldScenes>();
    EXPECT_EQ(fwtest::OldScenes::INSTANCE(), &placed);
    GameObject::Destroy(&placed.gameObject());
    eng.Step(0.02);
    fwtest::OldScenes* made = fwtest::OldScenes::INSTANCE();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "OldScenes");
}

TEST(CommonSingletonsTest, SingletonPrefabComesFromItsTemplateUnderTheCanvas) {
    Engine eng{EngineConfig{.seed = 1}};
    auto& canvas = GameObject::Create("Canvas");
    // A child already under the canvas gives the later index check its meaning: the popup must be
    // placed before it, at index 0, not appended at 1.
    GameObject::Create("Existing", &canvas);
    framework::PrefabLibrary::Register(
        "UI/Settings", framework::Prefab("Settings", [](GameObject* parent) -> GameObject& {
            auto& root = GameObject::Create("Settings(Clone)", parent);
            // Offset 5, 5, 0 and scale 2 differ from the values checked below, so the test fails
            // unless INSTANCE() resets both after building from the template.
            root.transform().SetLocalPosition({5, 5, 0});
            root.transform().SetLocalScale({2, 2, 2});
            return root;
        }));
    // IsAwake() must be asked before INSTANCE(), which creates the popup.
    EXPECT_FALSE(fwtest::SettingsPopup::IsAwake());
    fwtest::SettingsPopup* popup = fwtest::SettingsPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(fwtest::SettingsPopup::IsAwake());
    EXPECT_EQ(popup->gameObject().Path(), "Canvas/Settings(Clone)");
    EXPECT_EQ(popup->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(popup->transform().localScale(), engine::Vec3::One());
    EXPECT_EQ(popup->transform().localPosition(), engine::Vec3{});
    EXPECT_EQ(fwtest::SettingsPopup::INSTANCE(), popup);

    // Without a template: an empty object named after the class, kept across scene changes.
    fwtest::PlainPanel* plain = fwtest::PlainPanel::INSTANCE();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject().name(), "PlainPanel");
    EXPECT_EQ(plain->gameObject().scene(), &eng.persistentScene());
}

}  // namespace
