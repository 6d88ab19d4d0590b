# Characters: the player, the bots, computers, portraits, skins, the player's purchases and the
# headless autoplayer.
list(APPEND GAME_LEVEL_SOURCES
  AutoPlayer.cpp
  Bot.cpp
  Character.cpp
  CharacterAnimation.cpp
  CharacterButton.cpp
  CharacterCombine.cpp
  Computer.cpp
  ComputerAnimation.cpp
  Player.cpp
  PlayerActions.cpp
)
