/*
 * Keeps two process-wide tables: message name to event class, filled by Init, and message name to
 * handler entries, used by the other calls. Registering, removing and pushing do not consult the
 * first table, so a name works without being declared in Init. A push copies the entries of its
 * name and calls them one after another on the caller's stack, so an exception from a handler ends
 * the push and reaches the poster.
 */
#include "framework/events/EventManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace framework {

std::map<std::string, std::type_index>& EventManager::EventMapStorage() {
    static std::map<std::string, std::type_index> map;
    return map;
}

std::map<std::string, std::vector<EventManager::Entry>>& EventManager::allEventDic() {
    static std::map<std::string, std::vector<Entry>> dic;
    return dic;
}

const std::map<std::string, std::type_index>& EventManager::eventMap() {
    return EventMapStorage();
}

void EventManager::Init(const std::vector<EventClass>& classes) {
    // Filled locally and moved into place only at the end, so a duplicate name throws with the
    // earlier registrations still intact.
    std::map<std::string, std::type_index> map;
    for (const EventClass& c : classes) {
        for (const EventAttribute& a : c.attributes) {
            if (!map.emplace(a.messageName, c.type).second)
                throw std::invalid_argument(std::string(TAG) + ": message name \"" + a.messageName +
                                            "\" is declared by more than one event class");
        }
    }
    EventMapStorage() = std::move(map);
}

void EventManager::AddEvent(const std::string& name, const void* owner, EventMethod method,
                            std::weak_ptr<const bool> ownerLife) {
    auto& entries = allEventDic()[name];
    // Read before the token is moved into the entry. The default, empty token counts as expired,
    // giving false, so such a handler stays until RemoveEvent.
    const bool tracks = !ownerLife.expired();
    // Must precede the owner check: a new object may reuse a dead owner's address and would
    // otherwise be refused as a duplicate.
    std::erase_if(entries, [](const Entry& e) { return e.tracksLife && e.life.expired(); });
    for (const Entry& e : entries) {
        if (e.owner == owner)
            throw std::invalid_argument(std::string(TAG) + ": owner already has a handler for \"" +
                                        name + "\"");
    }
    entries.push_back({owner, std::move(method), std::move(ownerLife), tracks});
}

void EventManager::RemoveEvent(const std::string& name, const void* owner) {
    const auto it = allEventDic().find(name);
    if (it == allEventDic().end()) return;
    std::erase_if(it->second, [owner](const Entry& e) { return e.owner == owner; });
}

bool EventManager::HasEvent(const std::string& name, const void* owner) {
    const auto it = allEventDic().find(name);
    if (it == allEventDic().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [owner](const Entry& e) { return e.owner == owner; });
}

void EventManager::PushEvent(const BaseEvent& event) {
    if (event.log()) spdlog::info("{}: PushEvent {}", TAG, event.messageName());
    // The any holds exactly a const BaseEvent*, so handlers must cast to that type, and the
    // pointer is good only while the caller's event lives.
    PushEvent(event.messageName(), EventArguments{std::any(&event)});
}

void EventManager::PushEvent(const std::string& name, const EventArguments& arguments) {
    const auto it = allEventDic().find(name);
    if (it == allEventDic().end()) return;
    const std::vector<Entry> snapshot = it->second;  // handlers may add or remove others
    for (const Entry& e : snapshot) {
        // Only destruction is checked here: a handler removed during the push, with its owner
        // still alive, is still called from the copy.
        if (e.tracksLife && e.life.expired()) continue;  // owner destroyed during this push
        e.method(arguments);
    }
}

}  // namespace framework
