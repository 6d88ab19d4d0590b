#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "game/level/Gameplay.h"

namespace game {

/// Gameplay::Current() for something that asks every frame: the controller found is kept while
/// it lives and looked up again once it is gone, and, as Current(), none is given once the
/// application is quitting. The registry lookup behind Current() costs about a hundred
/// instructions; a night's doors, bosses and HUD read-outs asked it some 140,000 times.
class KeptGameplay {
public:
    Gameplay* Get() {
        if (!engine::Engine::HasInstance()) return nullptr;
        const engine::Engine& engine = engine::Engine::Get();
        if (engine.tearingDown() || engine.quitRequested()) return nullptr;
        if (Gameplay* kept = kept_.Get()) return kept;
        Gameplay* current = Gameplay::Current();
        kept_ = current;
        return current;
    }

private:
    engine::Handle<Gameplay> kept_;
};

}  // namespace game
