/*
 * Filters Box2D's begin and end callbacks down to pairs with at least one sensor and queues them
 * in callback order until TakeEvents swaps the list out.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine {

std::vector<ContactRecorder::Event> ContactRecorder::TakeEvents() {
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Record(contact, false);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    if (!recording_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;  // only trigger overlaps are reported
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    // Handles and generations are stored because a collider may be destroyed or given a new shape
    // before the event is read.
    events_.push_back(
        {begin, Handle<Collider2D>(a), Handle<Collider2D>(b), a->generation_, b->generation_});
}

}  // namespace engine
