/*
 * Checks how Camera maps world units to the 720 by 1280 screen and back, and which camera
 * Camera::main() picks. Each test creates its own Engine before its objects, so it starts with no
 * camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::Camera;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

TEST(Camera, SizeIsHalfTheViewHeight) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& obj = GameObject::Create("Main Camera");
    auto& cam = obj.AddComponent<Camera>(10.0f);
    obj.transform().SetPosition({3.0f, -2.0f, -10.0f});

    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 64.0f);  // 1280 px over 20 units
    const auto view = cam.WorldViewRect();
    EXPECT_FLOAT_EQ(view.height, 20.0f);
    // The screen's shape sets the width: 20 * 720 / 1280 = 11.25.
    EXPECT_FLOAT_EQ(view.width, 11.25f);
    EXPECT_EQ(cam.WorldToScreen({3.0f, -2.0f, 0.0f}), engine::Screen::Center());
    EXPECT_EQ(cam.WorldToScreen({3.0f, 8.0f, 0.0f}), (Vec2{360.0f, 1280.0f})) << "top edge";
    // Half the width is 5.625, and the point's z of 5 has no effect on the result.
    EXPECT_EQ(cam.WorldToScreen({3.0f - 5.625f, -12.0f, 5.0f}), (Vec2{0.0f, 0.0f})) << "bottom-left";
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& obj = GameObject::Create("Main Camera");
    auto& cam = obj.AddComponent<Camera>(6.4f);
    obj.transform().SetPosition({-1.5f, 4.25f, -10.0f});
    // The last point lies off the screen, so the mapping must not clamp.
    for (const Vec2 screen : {Vec2{0, 0}, Vec2{720, 1280}, Vec2{123.5f, 987.25f}, Vec2{-40, 2000}}) {
        const Vec3 world = cam.ScreenToWorld(screen);
        EXPECT_FLOAT_EQ(world.z, 0.0f);
        const Vec2 back = cam.WorldToScreen(world);
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
    cam.SetOrthographicSize(0.0f);
    EXPECT_GT(cam.orthographicSize(), 0.0f) << "never zero: no division by zero";
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    Engine engine{EngineConfig{.seed = 1}};
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = GameObject::Create("A").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    auto& bObj = GameObject::Create("B");
    bObj.SetTag("MainCamera");
    auto& b = bObj.AddComponent<Camera>();
    // The tag outranks age: a was created first but has no MainCamera tag. Once b's object is
    // inactive, a is chosen again.
    EXPECT_EQ(Camera::main(), &b);
    bObj.SetActive(false);
    EXPECT_EQ(Camera::main(), &a);
}

}  // namespace
