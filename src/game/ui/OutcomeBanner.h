#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

/// The night's outcome on screen, until the result screen takes over: when the night ends a
/// banner drops in saying whether it was won or lost, and why, and stays while the scene does.
class OutcomeBanner : public engine::Component {
public:
    static constexpr const char* kWonTitle = "Night won!";
    static constexpr const char* kLostTitle = "Night lost";
    static constexpr const char* kBossesDown = "Every boss is down";
    static constexpr const char* kSurvived = "You held out until dawn";
    static constexpr const char* kCaught = "The bosses caught you";

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Image> plate;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> reason;

    bool shown() const;
    const std::string& titleText() const;

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_EndGame(const game::EventEndGame& e);
    bool subscribed_ = false;
};

}  // namespace game
