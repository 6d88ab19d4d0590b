# The night drawn on screen: the world views of the building and its actors, the HUD's widgets,
# the joystick and the outcome banner.
list(APPEND GAME_UI_SOURCES
    AirdropSupplyView.cpp
    BossUI.cpp
    BossView.cpp
    BuildingView.cpp
    BulletView.cpp
    CellView.cpp
    CharacterButtonView.cpp
    CharacterView.cpp
    ComputerView.cpp
    DoorView.cpp
    HintView.cpp
    HudLayout.cpp
    ItemView.cpp
    JoystickView.cpp
    LevelUpView.cpp
    OutcomeBanner.cpp
    PortraitView.cpp
    RoomView.cpp
    StationView.cpp
    TowerView.cpp
    UITextGoldEnergy.cpp
    UpgradeBurstView.cpp
    ViewKit.cpp
    WorldViews.cpp
)
