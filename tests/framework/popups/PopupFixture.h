/*
 * Gives the popup tests a common base. A template builder makes popups with chosen durations and
 * transitions, and the fixture's engine has input, tweens and a Home scene with a canvas to hold
 * them. Tests create a popup from a template and then move time on with Run.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/UIPopupBehaviour.h"
#include "framework/popups/UIPopupHelper.h"
#include "framework/popups/UIPopupTransitionBackground.h"
#include "framework/popups/UIPopupTransitionScale.h"

namespace popuptest {

constexpr double kFrame = 0.02;  // seconds

/// How a test popup is authored.
struct Look {
    float open = 0.2f;
    float close = 0.2f;
    bool scale = false;
    bool background = false;
};

/// A template whose root carries a popup component of type P (and the requested transitions).
template <typename P = framework::UIPopupBehaviour>
framework::Prefab PopupTemplate(const char* name, Look look = {}) {
    // look is copied, but name stays a bare pointer, so its text must outlive the Prefab, as a
    // string literal does.
    return framework::Prefab(name, [name, look](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = engine::GameObject::Create(name, parent);
        root.AddComponent<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.5f, 0.5f},
                                                 engine::Vec2{}, engine::Vec2{500, 400});
        auto& popup = root.AddComponent<P>();
        popup._openDuration = look.open;
        popup._closeDuration = look.close;
        if (look.background) root.AddComponent<framework::UIPopupTransitionBackground>();
        if (look.scale) root.AddComponent<framework::UIPopupTransitionScale>();
        return root;
    });
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<engine::InputSystem>();
        engine.AddSystem<engine::TweenSystem>();
        engine.RegisterScene("Home", 1,
                             [](engine::Scene&) { engine::UIFactory::CreateCanvas("Canvas"); });
        // Registering only stores the builder; loading the scene runs it and makes the canvas that
        // popups are placed under.
        engine.LoadScene("Home");
    }
    engine::InputSystem& input() { return *engine.GetSystem<engine::InputSystem>(); }
    /// Steps `seconds` of frames.
    void Run(double seconds) {
        // Rounds to the nearest frame, so 0.3 s gives 15. Without the 0.5, a quotient a hair below
        // a whole number would lose a frame.
        engine.StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame);
    }

    engine::Engine engine{engine::EngineConfig{.seed = 1}};
};

}  // namespace popuptest
