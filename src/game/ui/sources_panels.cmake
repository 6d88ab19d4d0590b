# The build and upgrade panels, the supply panel, the rewarded-advert button and the upgrade
# marker.
list(APPEND GAME_UI_SOURCES
    AirdropSupplyUI.cpp
    BuildTabConfig.cpp
    ComputerUI.cpp
    ComputerUpgrade.cpp
    DoorRepair.cpp
    DoorUI.cpp
    DoorUpgrade.cpp
    LevelPanels.cpp
    NotifiUpgrade.cpp
    PanelBackKey.cpp
    PanelKit.cpp
    RewardPlacement.cpp
    TowerBuild.cpp
    TowerTab.cpp
    TowerUI.cpp
    TowerUIRemove.cpp
    TowerUpgrade.cpp
    UIButtonAdReward.cpp
    UpgradeCardUI.cpp
)
