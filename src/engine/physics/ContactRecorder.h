#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider2D;

/// Box2D contact listener that copies the begin and end of trigger overlaps into a list while
/// the world steps, so that they are delivered to game code after the step. Outside a step
/// (shapes removed by the physics system itself) it records nothing.
class ContactRecorder : public b2ContactListener {
public:
    struct Event {
        bool begin = false;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        uint32_t generationA = 0;  // shapes the event was about; older shapes are ignored
        uint32_t generationB = 0;
    };

    void SetRecording(bool on) { recording_ = on; }
    /// Hands over the recorded events and clears the list.
    std::vector<Event> TakeEvents();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void Record(b2Contact* contact, bool begin);

    std::vector<Event> events_;
    bool recording_ = false;
};

}  // namespace engine
