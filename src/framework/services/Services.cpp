/*
 * Install moves the services into a slot held by the current engine; hooks() reads that slot and
 * falls back to one shared default object.
 */
#include "engine/core/Engine.h"
#include "framework/services/ServiceHooks.h"

namespace framework {

namespace {

/// The current engine's installed services.
struct InstalledServices {
    std::unique_ptr<ServiceHooks> services;
};

ServiceHooks& Defaults() {
    static ServiceHooks defaults;
    return defaults;
}

}  // namespace

void Services::Install(std::unique_ptr<ServiceHooks> services) {
    // Destroys the previous services, so references kept from hooks() dangle; null restores the
    // defaults.
    engine::Engine::Get().Extension<InstalledServices>().services = std::move(services);
}

ServiceHooks& Services::hooks() {
    // Tested before Get(), which needs an engine.
    if (!engine::Engine::HasInstance()) return Defaults();
    const auto& installed = engine::Engine::Get().Extension<InstalledServices>().services;
    return installed ? *installed : Defaults();
}

bool Services::installed() {
    return engine::Engine::HasInstance() &&
           engine::Engine::Get().Extension<InstalledServices>().services != nullptr;
}

}  // namespace framework
