#include "engine/tween/TweenSystem.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

bool Stale(const std::shared_ptr<TweenNode>& node) {
    return !node->active() || node->nested();
}

// Kills the tweens nested (at any depth) under `node` that match; returns how many.
int KillNested(TweenNode& node, const std::function<bool(const TweenNode&)>& match, bool silent) {
    if (!node.nests()) return 0;  // most tweens: no visit to set up
    int killed = 0;
    node.ForEachChild([&](TweenNode& child) {
        if (!child.active()) return;
        if (!match(child)) {
            killed += KillNested(child, match, silent);
            return;
        }
        if (silent)
            child.KillSilently();
        else
            child.Kill();
        ++killed;
    });
    return killed;
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    if (!Engine::HasInstance()) {
        spdlog::error("Tween: no engine is running");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    if (auto* system = engine.GetSystem<TweenSystem>()) return system;
    if (engine.tearingDown()) return nullptr;  // an OnDestroy hook during shutdown
    if (engine.inFrame()) {
        // Adding a system while the engine walks its systems is not safe.
        spdlog::error("Tween: the engine has no TweenSystem; add it before the first frame");
        return nullptr;
    }
    return &engine.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    return Engine::HasInstance() ? Engine::Get().GetSystem<TweenSystem>() : nullptr;
}

TweenHandle TweenSystem::Add(std::shared_ptr<TweenNode> node) {
    TweenHandle handle{node};
    incoming_.push_back(std::move(node));
    return handle;
}

void TweenSystem::OnFrameBegin() {
    for (auto& node : incoming_)
        if (!Stale(node)) live_.push_back(std::move(node));
    incoming_.clear();
}

void TweenSystem::OnUpdate() {
    const Time& time = Engine::Get().time();
    const double scaled = time.deltaTime();
    const double unscaled = time.unscaledDeltaTime();
    // Nothing is added to or removed from live_ during the walk: new tweens wait in incoming_
    // and kills only mark.
    for (const auto& node : live_)
        if (!node->nested()) node->Advance(node->realTime ? unscaled : scaled);
    // Only a tween that stopped or joined a sequence since the last sweep can be stale.
    if (TweenNode::retirements() != sweptAtRetirements_) {
        std::erase_if(live_, Stale);
        sweptAtRetirements_ = TweenNode::retirements();
    }
}

void TweenSystem::OnSceneUnloading(Scene& scene) {
    const auto inScene = [&scene](const TweenNode& node) { return node.target.InScene(scene); };
    for (auto* list : {&live_, &incoming_}) {
        for (const auto& node : *list) {
            if (Stale(node)) continue;
            if (inScene(*node))
                node->KillSilently();
            else
                KillNested(*node, inScene, true);
        }
    }
}

int TweenSystem::KillWhere(const std::function<bool(const TweenNode&)>& match, bool complete) {
    int killed = 0;
    // Indexes and a snapshot of the sizes: completion callbacks may start new tweens, which
    // land in incoming_ and survive this kill.
    for (auto* list : {&live_, &incoming_}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            const std::shared_ptr<TweenNode> node = (*list)[i];
            if (Stale(node)) continue;
            if (!match(*node)) {
                killed += KillNested(*node, match, false);
                continue;
            }
            ++killed;
            if (complete)
                node->Complete(true);
            else
                node->Kill();
        }
    }
    return killed;
}

int TweenSystem::Kill(const TweenTarget& target, bool complete) {
    if (target.empty()) return 0;
    return KillWhere([&target](const TweenNode& n) { return n.target.Matches(target); }, complete);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenNode& n) { return !n.id.empty() && n.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const TweenNode&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const TweenTarget& target) const {
    for (const auto* list : {&live_, &incoming_})
        for (const auto& node : *list)
            if (!Stale(node) && node->target.alive() && node->target.Matches(target)) return true;
    return false;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (const auto* list : {&live_, &incoming_})
        for (const auto& node : *list)
            if (!Stale(node)) ++count;
    return count;
}

}  // namespace engine
