# The first night's tutorial: its controller, the hooks the night calls it through, the path
# hint, the pulsing hands and their look.
list(APPEND GAME_UI_SOURCES
    Hand.cpp
    Tutorial.cpp
    TutorialHooks.cpp
    TutorialMove.cpp
    TutorialView.cpp
)
