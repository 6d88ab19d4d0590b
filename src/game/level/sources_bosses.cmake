# Bosses: the attackers and their skeleton animations.
list(APPEND GAME_LEVEL_SOURCES
  Boss.cpp
  BossAnimation.cpp
)
