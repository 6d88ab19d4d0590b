# Rooms: doors, cells, the room's tap handling and the boss recovery stations.
list(APPEND GAME_LEVEL_SOURCES
  Cell.cpp
  Door.cpp
  DoorAnimation.cpp
  RecoverHPBoss.cpp
  Room.cpp
)
