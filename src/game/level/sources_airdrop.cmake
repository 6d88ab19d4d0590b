# The night's supply crate.
list(APPEND GAME_LEVEL_SOURCES
  AirdropSupply.cpp
)
