/*
 * Checks how stored skin ownership and the worn skin follow the catalogue, and how the catalogue
 * itself is read from JSON. The store tests go through DataSkin's static data and the shared
 * SkinManager, so the order of setting a catalogue, saving and restarting decides what they see.
 * The catalogue tests load into a local SkinManager and check which entries survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/storage/Resources.h"
#include "game/data/DataSkin.h"
#include "game/data/SkinManager.h"

namespace game::test {
namespace {

using SkinStore = DataStoreTest;

TEST_F(SkinStore, FirstRunOwnsAndWearsOnlyTheFirstCatalogueSkin) {
    EXPECT_EQ(DataSkin::skinSelect().value(), "Alpha");
    EXPECT_EQ(DataSkin::datas(), (BDictionary{{"Alpha", true}, {"Beta", false}, {"Gamma", false}}));
    EXPECT_TRUE(DataSkin::Get("Alpha"));
    EXPECT_FALSE(DataSkin::Get("Beta"));
}

TEST_F(SkinStore, ALoadedSelectionIsKeptWhenTheCatalogueChanges) {
    DataSkin::datas()["Gamma"] = true;
    DataSkin::skinSelect().SetValue("Gamma");
    ASSERT_TRUE(DataSkin::Save());

    // Next build: a new skin is first and another one is added at the end.
    auto skins = SmallCatalogue();
    skins.insert(skins.begin(), SkinConfig{"skin_new", "Newcomer", "", "", 50, 0});
    skins.push_back(SkinConfig{"skin_late", "Latecomer", "", "", 0, 1});
    // The changed catalogue must be in place before Restart, so that the saved data is loaded
    // against the new list.
    SkinManager::instance().SetSkins(skins);
    Restart();

    EXPECT_EQ(DataSkin::skinSelect().value(), "Gamma");
    // The whole map is compared before Get runs: asking for Latecomer enters it as false, as the
    // count of 1 below shows, and this comparison would then fail.
    EXPECT_EQ(DataSkin::datas(), (BDictionary{{"Alpha", true}, {"Beta", false}, {"Gamma", true}}))
        << "skins added later are not entered at load";
    EXPECT_FALSE(DataSkin::Get("Latecomer")) << "a later skin shows as not owned";
    EXPECT_EQ(DataSkin::datas().count("Latecomer"), 1u);
}

TEST_F(SkinStore, TouchedBeforeTheCatalogueItStoresNothingAndSeedsOnceItArrives) {
    SkinManager::ResetForTests();
    EXPECT_EQ(DataSkin::skinSelect().value(), "");
    ASSERT_TRUE(DataSkin::Save());
    // Only the version is stored, so the empty selection never becomes a saved choice. That leaves
    // room for the seeding below, which happens on a later read without a restart.
    EXPECT_EQ(StoredFields("Game.DataSkin"), (nlohmann::json{{"$version", 1}}));

    SkinManager::instance().SetSkins(SmallCatalogue());
    EXPECT_EQ(DataSkin::skinSelect().value(), "Alpha");
    EXPECT_TRUE(DataSkin::Get("Alpha"));
}

TEST(SkinCatalogueTest, TheAuthoredCatalogueHasTheStartingSkinAndEveryBonusSkin) {
    SkinManager catalogue;
    ASSERT_TRUE(catalogue.Load(engine::Resources(ROOMSIEGE_ASSETS_DIR)));
    const auto& skins = catalogue.skins();
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_GE(skins.size(), 14u);
    EXPECT_LE(skins.front().gemPrice, 0) << "the starting skin is free";
    EXPECT_LE(skins.front().ticketPrice, 0);
    EXPECT_FALSE(catalogue.skeletonDataAsset().empty());
    for (const char* name : {"Vonem", "Dracules", "Hawaiii", "Pika Pika", "Thonas", "Iron",
                             "Spader", "IT Two", "Jokar", "Mummies", "Omari"}) {
        const SkinConfig* skin = catalogue.GetSkinByName(name);
        ASSERT_NE(skin, nullptr) << name;
        EXPECT_FALSE(skin->inforSpecial.empty()) << name << " describes its bonus";
        EXPECT_TRUE(skin->gemPrice > 0 || skin->ticketPrice > 0) << name << " has a price";
    }
    EXPECT_EQ(catalogue.GetSkinByName("Nobody"), nullptr);
}

TEST(SkinCatalogueTest, BadEntriesAreSkippedAndAnUnusableCatalogueKeepsThePreviousOne) {
    SkinManager catalogue;
    const auto doc = nlohmann::json::parse(R"({"version": 1, "skins": [
        {"skin": "a", "nameSkin": "A", "gemPrice": 10},
        {"skin": "b"},
        {"skin": "c", "nameSkin": "C", "ticketPrice": "five"},
        {"skin": "a2", "nameSkin": "A"},
        "not a skin",
        {"skin": "d", "nameSkin": "D", "infor": "x", "inforSpecial": "y", "ticketPrice": 3}
    ]})");
    // Two of six entries survive: "b" has no nameSkin, "c" has text as its price, "a2" repeats the
    // name A, and the string is no object. The first A wins, and absent texts and prices become ""
    // and 0.
    ASSERT_TRUE(catalogue.LoadFromJson(doc, "test"));
    ASSERT_EQ(catalogue.skins().size(), 2u);
    EXPECT_EQ(catalogue.skins()[0], (SkinConfig{"a", "A", "", "", 10, 0}));
    EXPECT_EQ(catalogue.skins()[1], (SkinConfig{"d", "D", "x", "y", 0, 3}));

    EXPECT_FALSE(catalogue.LoadFromJson(nlohmann::json::parse(R"({"skins": []})"), "empty"));
    EXPECT_FALSE(catalogue.LoadFromJson(nlohmann::json::parse("[1]"), "list"));
    EXPECT_FALSE(catalogue.Load(engine::Resources(ROOMSIEGE_ASSETS_DIR), "data/missing"));
    EXPECT_EQ(catalogue.skins().size(), 2u);
}

}  // namespace
}  // namespace game::test
