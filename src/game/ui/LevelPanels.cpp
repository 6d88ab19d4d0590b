/*
 * Makes the six level panels under one stretched object and reports which of them are open. The
 * creation functions chain: the one that makes a canvas calls the one that loads the tabs, which
 * calls the one that builds the panels. The panels are kept as handles, so a destroyed panel reads
 * as null.
 */
#include "game/ui/LevelPanels.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/AirdropSupplyUI.h"
#include "game/ui/ComputerUpgrade.h"
#include "game/ui/DoorRepair.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/PanelBackKey.h"
#include "game/ui/TowerBuild.h"
#include "game/ui/TowerUpgrade.h"

namespace game {

LevelPanels& LevelPanels::Create(engine::GameObject& canvas,
                                 const std::vector<BuildTabConfig>& tabs) {
    engine::GameObject& object = engine::UIFactory::CreateStretched(canvas, "LevelPanels");
    LevelPanels& panels = object.AddComponent<LevelPanels>();
    // Changing the order of these calls changes which panel covers which.
    panels.build = &TowerBuild::Create(object, tabs);
    panels.device = &TowerUpgrade::Create(object);
    panels.door = &DoorUpgrade::Create(object);
    panels.computer = &ComputerUpgrade::Create(object);
    panels.airdrop = &AirdropSupplyUI::Create(object);
    panels.repair = &DoorRepair::Create(object);
    object.AddComponent<PanelBackKey>();
    return panels;
}

LevelPanels& LevelPanels::Create(engine::GameObject& canvas,
                                 const std::filesystem::path& assetsRoot) {
    // The temporary Resources lives until the whole call returns, so it outlasts the loading of
    // the tabs.
    return Create(canvas, BuildTabConfig::Load(engine::Resources(assetsRoot)));
}

LevelPanels& LevelPanels::CreateWithCanvas(const std::filesystem::path& assetsRoot) {
    engine::GameObject& canvas = engine::UIFactory::CreateCanvas("LevelPanels", kSortingOrder);
    return Create(canvas, assetsRoot);
}

bool LevelPanels::Inspect(nlohmann::json& out) const {
    const TowerBuild* b = build.Get();
    const TowerUpgrade* d = device.Get();
    const DoorUpgrade* dr = door.Get();
    const ComputerUpgrade* c = computer.Get();
    const DoorRepair* r = repair.Get();
    const AirdropSupplyUI* a = airdrop.Get();
    // A panel that no longer exists reports false, just like a closed one, so all six keys are
    // written on each call.
    out["build"] = b && b->isOpen();
    out["device"] = d && d->isOpen();
    out["door"] = dr && dr->isOpen();
    out["computer"] = c && c->isOpen();
    out["airdrop"] = a && a->isOpen();
    out["repair"] = r && r->isOpen();
    return true;
}

}  // namespace game
