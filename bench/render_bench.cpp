// One offscreen 720x1280 frame of 300 world shapes and 50 texts (half world labels, half
// interface texts, Chinese and Latin), drawn by SDL's software renderer.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;

// Times whole engine frames against a fixed scene rather than single draw calls. RenderFrame sets
// up an offscreen platform and an engine, has BuildScene fill the scene and hand back the world
// labels, and runs three frames before timing starts. The timed loop then rewrites the first few
// labels and steps the engine once per iteration. The benchmark runs with 0 and with 5 changing
// labels, so the difference between the two results is the cost of text that changes.
const char* const kTexts[] = {"宝石不足", "Night 12", "获得金币: <color=#FFD700>120</color> 金币/s",
                              "HP 恢复: 35", "<color=green>5</color> 幸存者", "Gold 12.5K"};

/// Builds the scene: a camera of size 6.4 (the screen is 7.2 x 12.8 units), 300 shapes spread
/// over it, 25 world labels and a canvas with 25 interface texts.
void BuildScene(engine::Engine& engine, std::vector<engine::TextRenderer*>& labels) {
    // The camera size is half the visible height: 6.4 gives 12.8 units, so the ranges below keep
    // the centres on screen.
    auto& cam = GameObject::Create("Main Camera").AddComponent<engine::Camera>(6.4f);
    cam.gameObject().transform().SetPosition({0, 0, -10});
    // The positions, sizes and colours come from the engine's own random source, which RenderFrame
    // seeds with 7. Adding or reordering a draw from it changes every shape and label placed after
    // it, and results stop being comparable.
    auto& random = engine.random();
    const ShapeKind kinds[] = {ShapeKind::Rectangle, ShapeKind::Circle, ShapeKind::RoundedRectangle,
                               ShapeKind::Line};
    for (int i = 0; i < 300; ++i) {
        auto& obj = GameObject::Create("Shape" + std::to_string(i));
        obj.transform().SetPosition({random.Range(-3.4f, 3.4f), random.Range(-6.2f, 6.2f), 0.0f});
        obj.transform().SetLocalRotation(random.Range(0.0f, 90.0f));
        const float size = random.Range(0.2f, 0.9f);
        // Every third shape is translucent, 100 of the 300, so blending is part of the measured
        // work.
        const Color color{random.Value(), random.Value(), random.Value(), i % 3 == 0 ? 0.6f : 1.0f};
        auto& shape = obj.AddComponent<engine::ShapeRenderer>(kinds[i % 4], Vec2{size, size * 0.8f}, color);
        shape.SetOutline(i % 7 == 0);
        shape.SetThickness(0.06f);
        shape.SetLineEnd({size, size * 0.5f});
        // Orders 0 to 4 interleave the kinds of shape; the labels below use 10 and so sort above
        // them.
        shape.SetSortingOrder(i % 5);
    }
    for (int i = 0; i < 25; ++i) {
        auto& obj = GameObject::Create("Label" + std::to_string(i));
        obj.transform().SetPosition({random.Range(-3.0f, 3.0f), random.Range(-6.0f, 6.0f), 0.0f});
        auto& label = obj.AddComponent<engine::TextRenderer>(kTexts[i % 6], 0.3f, Color::White());
        label.SetSortingOrder(10);
        labels.push_back(&label);
    }
    auto& canvas = engine::UIFactory::CreateCanvas("HUD");
    for (int i = 0; i < 25; ++i) {
        // Rows are 48 apart and 44 high, so they do not overlap: y runs from 600 down to 600 - 48
        // * 24 = -552.
        engine::UIFactory::CreateText(canvas, "Text" + std::to_string(i), kTexts[(i + 3) % 6], 28,
                                      {0.0f, 600.0f - 48.0f * i}, {600, 44}, Color::FromRgb(0xFFFFFF));
    }
}

/// `changing` labels get a new string every frame (a countdown, a gold counter).
void RenderFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const int changing = static_cast<int>(state.range(0));
    // Declared before the engine so that it is destroyed after it; the render system holds on to
    // this platform.
    auto platform = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    if (!platform) {
        state.SkipWithError("no offscreen platform");
        return;
    }
    engine::Engine engine{engine::EngineConfig{.seed = 7}};
    engine.AddSystem<engine::UISystem>();
    auto& render = engine.AddSystem<engine::RenderSystem>(*platform);
    std::vector<engine::TextRenderer*> labels;
    BuildScene(engine, labels);
    engine.StepFrames(3, 1.0 / 60.0);  // fonts opened, textures cached

    int frame = 0;
    for (auto _ : state) {
        // Each label has its own range of numbers, so no two share a string: in frame 61 label 2
        // shows "00:201". The strings repeat after 60 frames. The argument must not exceed the 25
        // labels, since the index is not checked.
        for (int i = 0; i < changing; ++i) labels[i]->SetText("00:" + std::to_string(frame % 60 + 100 * i));
        engine.Step(1.0 / 60.0);
        ++frame;
    }
    state.counters["drawn"] = render.lastDrawCount();
}

}  // namespace

BENCHMARK(RenderFrame)->Arg(0)->Arg(5)->ArgName("changingTexts")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
