#pragma once

#include "engine/core/Component.h"

namespace game {

/// A pooled one-shot effect (the upgrade burst): hides itself `lifetime` scaled seconds after it
/// was shown, which frees it in the shared pool.
class PooledEffect : public engine::Component {
public:
    explicit PooledEffect(float lifetime = 1.0f) : lifetime(lifetime) {}

    float lifetime;  // seconds

    float remaining() const { return remaining_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float remaining_ = 0.0f;
};

}  // namespace game
