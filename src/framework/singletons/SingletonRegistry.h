#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

/// The one place the framework's single instances are registered, kept per running engine (an
/// engine extension): managers live and die with their scene or with the engine, and a new
/// engine (every test makes one) starts with no instances at all.
class SingletonRegistry {
public:
    struct Slot {
        /// The registered instance; reads null once it has been destroyed.
        engine::Handle<engine::Component> instance;
        /// Set whenever an object of the kind is destroyed, cleared when one registers.
        bool isDestroyed = false;
        /// Set when the registered instance saw the app quit: no instance is handed out again.
        bool applicationIsQuitting = false;
    };

    /// The current engine's registry; null when no engine runs or it is being torn down (no
    /// singleton may be created or looked up then).
    static SingletonRegistry* Current();

    /// A new kind number for one singleton type (taken once per type, process-wide).
    static size_t NewKind();
    /// The slot of a kind (made empty on first use). References stay valid.
    Slot& SlotOf(size_t kind) {
        if (kind >= slots_.size()) slots_.resize(kind + 1);
        if (!slots_[kind]) slots_[kind] = std::make_unique<Slot>();
        return *slots_[kind];
    }

private:
    std::vector<std::unique_ptr<Slot>> slots_;  // by kind; looked up on every instance() call
};

}  // namespace framework
