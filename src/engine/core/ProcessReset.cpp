/*
 * Keeps one process-wide list of reset hooks behind a mutex, filled by Register and run in order
 * by RunAll.
 */
#include "engine/core/ProcessReset.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct Entry {
    const char* name;
    ProcessReset::Hook hook;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

Registry& TheRegistry() {
    static Registry registry;  // made on first use: registrations run at static initialisation
    return registry;
}

}  // namespace

bool ProcessReset::Register(const char* name, Hook hook) {
    if (!hook) return true;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Duplicates are found by function pointer, not by name: a second name for a known hook is
    // dropped, while two hooks may share one name.
    if (std::none_of(r.entries.begin(), r.entries.end(),
                     [hook](const Entry& e) { return e.hook == hook; }))
        r.entries.push_back({name ? name : "", hook});
    return true;
}

void ProcessReset::RunAll() {
    // Hooks run from a copy with the mutex free, so a hook may itself call Register or Names
    // without deadlock.
    std::vector<Entry> entries;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        entries = r.entries;
    }
    for (const Entry& e : entries) e.hook();
}

std::vector<std::string> ProcessReset::Names() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const Entry& e : r.entries) names.emplace_back(e.name);
    return names;
}

}  // namespace engine
