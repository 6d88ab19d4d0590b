#pragma once

#include <string>
#include <vector>

namespace engine {

/// State that lives for the process rather than for an engine (catalogues, caches of loaded
/// files, counters kept in statics) is put back to its first-run state in one place: every
/// module that keeps such state registers a reset hook here, and each new Engine runs them all
/// before it starts, so a run, a test or a night in a simulation starts from the same world. The
/// engine knows no module's state, only the hooks.
///
/// Register from the file that owns the state, at static initialisation:
///   const bool kRegistered = engine::ProcessReset::Register("skin catalogue", &ResetSkins);
class ProcessReset {
public:
    using Hook = void (*)();

    /// Adds `hook`, known as `name` in the log and to Names(). The same hook twice is kept once.
    /// Returns true, so a registration can initialise a static.
    static bool Register(const char* name, Hook hook);
    /// Runs every hook, in the order registered.
    static void RunAll();
    /// The names of the hooks registered, in order.
    static std::vector<std::string> Names();
};

}  // namespace engine
