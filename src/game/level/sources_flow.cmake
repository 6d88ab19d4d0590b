# Level flow: the controller, the process-wide managers, call-outs, utilities, content and maps.
list(APPEND GAME_LEVEL_SOURCES
  ActorFactory.cpp
  GameHelper.cpp
  GameManager.cpp
  GameMasterInit.cpp
  NightToPlay.cpp
  Gameplay.cpp
  Level.cpp
  LevelContent.cpp
  LevelManager.cpp
  MapBuilder.cpp
  UtilGame.cpp
  UtilsNumber.cpp
)
