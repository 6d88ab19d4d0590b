# Devices: the support and defence devices and the manager of their templates.
list(APPEND GAME_LEVEL_SOURCES
  ../devices/TowerATM.cpp
  ../devices/TowerChemicalBottle.cpp
  ../devices/TowerCoinEngine.cpp
  ../devices/DeviceCooldown.cpp
  ../devices/TowerDeathMachine.cpp
  ../devices/TowerEnergyGenerator.cpp
  ../devices/TowerFridge.cpp
  ../devices/TowerManager.cpp
  ../devices/TowerNavigationSystem.cpp
  ../devices/TowerPowerBooster.cpp
  ../devices/TowerRepairEngine.cpp
  ../devices/TowerScanMachine.cpp
  ../devices/TowerShockEngine.cpp
  ../devices/TowerSiren.cpp
  ../devices/TowerTrap.cpp
)
# Boosters: the list and stock, the four effects, the bar of a night and the shop entry.
list(APPEND GAME_LEVEL_SOURCES
  ../devices/BoosterButton.cpp
  ../devices/BoosterGameplay.cpp
  ../devices/BoosterManager.cpp
  ../devices/BoosterUI.cpp
  ../devices/DoubleDamage.cpp
  ../devices/FreezeAllBoss.cpp
  ../devices/Lightning.cpp
  ../devices/LightningStrike.cpp
  ../devices/ProtectDoor.cpp
)
