# Towers: the shared device base, the gun and its bullets.
list(APPEND GAME_LEVEL_SOURCES
  Bullet.cpp
  Tower.cpp
  TowerGun.cpp
  TowerRecord.cpp
)
