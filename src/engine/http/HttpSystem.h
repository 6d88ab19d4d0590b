#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/http/HttpClient.h"

namespace engine {

/// Owns the game's HttpClient and polls it at the start of every frame, so request callbacks run
/// on the main thread before any component's Update. Add it with Engine::AddSystem<HttpSystem>()
/// and reach the client through Engine::GetSystem<HttpSystem>()->client().
class HttpSystem : public EngineSystem {
public:
    HttpClient& client() { return client_; }

    void OnFrameBegin() override { client_.Poll(); }

private:
    HttpClient client_;
};

}  // namespace engine
