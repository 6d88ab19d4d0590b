/*
 * Puts up the title scene in a single pass: camera, moon, root and texts, and last a timer of
 * kTimeLoading seconds that loads the home scene.
 */
#include "game/meta/SplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFactory.h"
#include "game/meta/HomeScreen.h"
#include "game/meta/ScreenKit.h"

namespace game {

using engine::Color;
using engine::UIFactory;

void SplashScreen::Build() {
    ScreenKit::CreateCamera(Color::FromRgb(0x0B0D14));
    ScreenKit::CreateShape("Moon", engine::ShapeKind::Circle, {2.5f, 4.5f}, {2.0f, 2.0f},
                           Color::FromRgb(0xF2E6B6));
    auto& screen = ScreenKit::CreateScreen(kName);
    UIFactory::CreateText(screen, "Title", "Room Siege", 72, {0, 120}, {640, 120},
                          Color::FromRgb(0xFFD36E));
    UIFactory::CreateText(screen, "Subtitle", "夜幕降临", 40, {0, 20}, {640, 60});
    // The callback captures nothing, so it depends on no object of this scene when it fires.
    engine::Tween::DelayedCall(kTimeLoading,
                               [] { engine::Engine::Get().LoadScene(HomeScreen::kName); });
}

}  // namespace game
