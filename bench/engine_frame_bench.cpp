// One engine frame of a busy scene: 1,000 objects with a trivial component each, and up to 500
// tweens running on them (moves, scales and float values, endless yoyo loops so they never end).
// Target: under 0.5 ms per frame with 500 tweens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;

constexpr int kObjects = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

/// The trivial per-object behaviour: turns a little every frame.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Engine::Get().time().deltaTime(); }
};

struct Glow : engine::Component {
    float alpha = 1.0f;
};

void StartTween(GameObject& object, int i) {
    const float seconds = 0.5f + 0.1f * static_cast<float>(i % 7);
    engine::Transform& t = object.transform();
    switch (i % 3) {
        case 0:
            Tween::Move(t, {static_cast<float>(i % 10), 3.0f, 0.0f}, seconds)
                .SetEase(Ease::InOutQuart)
                .SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::Scale(t, 1.5f, seconds).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            break;
        default: {
            auto* glow = object.GetComponent<Glow>();
            Tween::Fade([glow] { return glow->alpha; }, [glow](float a) { glow->alpha = a; }, 0.0f,
                        seconds)
                .SetTarget(glow)
                .SetLoops(-1, LoopType::Restart);
            break;
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int tweens = static_cast<int>(state.range(0));
    Engine engine{engine::EngineConfig{.seed = 1}};
    engine.AddSystem<engine::TweenSystem>();
    std::vector<GameObject*> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        GameObject& object = GameObject::Create("Obj" + std::to_string(i));
        object.AddComponent<Spinner>();
        object.AddComponent<Glow>();
        objects.push_back(&object);
    }
    for (int i = 0; i < tweens; ++i) StartTween(*objects[static_cast<size_t>(i)], i);
    engine.StepFrames(2, kFrameSeconds);  // Start hooks, tweens admitted and begun

    for (auto _ : state) engine.Step(kFrameSeconds);

    state.counters["objects"] = kObjects;
    state.counters["running_tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_EngineFrame)->ArgName("tweens")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
