#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Boss;

/// One boss's strike routine of a lightning use, on an object of its own ("Lightning"): a
/// strike at once, then one every second (scaled time) until `strikes` have fallen; then the
/// object goes. It also goes as soon as its boss is gone. Several may strike one boss at once.
class LightningStrike : public engine::Component {
public:
    static constexpr float kInterval = 1.0f;  // seconds between strikes

    /// Makes the routine for `boss` and lands its first strike now (when strikes > 0).
    static LightningStrike& Start(Boss& boss, float strikes);

    engine::Handle<Boss> boss;
    float strikes = 0.0f;  // strikes in all (i = 0, 1, ... while i < strikes)

    int struck() const { return struck_; }

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    /// The next strike: the pooled effect where bullets aim at the boss, and 2 % of its maximum
    /// hit points.
    void Strike();
    void Finish();

    int struck_ = 0;
    float timer_ = 0.0f;  // seconds since the last strike
};

}  // namespace game
