#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

constexpr double kDt = 0.02;

/// Writes "<object> enter|exit <other's tag>" for every trigger event its object receives.
class TriggerJournal : public engine::Component {
public:
    explicit TriggerJournal(std::vector<std::string>& lines) : lines_(lines) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, engine::Collider2D& other) {
        lines_.push_back(gameObject().name() + " " + what + " " + other.gameObject().tag());
    }
    std::vector<std::string>& lines_;
};

/// Walks its body towards a point at a fixed speed with MovePosition, as the joystick does.
class Walker : public engine::Component {
public:
    Walker(engine::Vec2 target, float speed) : target_(target), speed_(speed) {}
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
        const float step = speed_ * engine::Engine::Get().time().fixedDeltaTime();
        body->MovePosition(engine::Vec2::MoveTowards(body->position(), target_, step));
    }

private:
    engine::Vec2 target_;
    float speed_;
};

inline engine::GameObject& MakeObject(const char* name, const char* tag, engine::Vec2 at) {
    auto& object = engine::GameObject::Create(name);
    object.SetTag(tag);
    object.transform().SetPosition({at.x, at.y, 0.0f});
    return object;
}

/// A moving actor: a dynamic body with a solid circle.
inline engine::GameObject& MakeActor(const char* name, const char* tag, engine::Vec2 at,
                                     float radius = 0.25f) {
    auto& actor = MakeObject(name, tag, at);
    actor.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    actor.AddComponent<engine::CircleCollider2D>(radius);
    return actor;
}

/// A fresh engine with a physics system; `journal` outlives it so teardown hooks may write.
class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    engine::Engine engine{engine::EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f}};
    engine::PhysicsSystem& physics = engine.AddSystem<engine::PhysicsSystem>();
};

}  // namespace physics_test
