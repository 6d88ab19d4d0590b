/*
 * Runs the game from start to exit status in three stages: Start builds everything, Loop steps the
 * engine, Finish writes the requested output and quits. Start goes from checks to construction:
 * display, data folder, lock and script come before the platform, and the platform before the
 * engine whose render system refers to it. The engine holds the systems, while script_ is a plain
 * pointer to one of them, kept so that Finish can count failed actions. Teardown runs the other
 * way, with the data folder lock released last.
 */
#include "app/GameApp.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <iostream>

#include "app/Scenes.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/services/ServiceHooks.h"
#include "framework/singletons/AssetSource.h"
#include "game/data/SkinManager.h"
#include "game/level/GameMasterInit.h"
#include "services/NimbalSdk.h"
#include "services/NimbalServices.h"

namespace app {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

// Also runs after a Start that failed halfway, when some of these pointers are still null;
// resetting a null pointer does nothing.
GameApp::~GameApp() {
    engine_.reset();  // the engine draws through the platform: it goes first
    platform_.reset();
    dataLock_.reset();  // last: everything that saves has gone
}

// Loop and Finish use engine_ and platform_ without a null check, so they must not run after a
// failed Start.
int GameApp::Run() {
    if (!Start()) return 2;
    Loop();
    return Finish();
}

bool GameApp::Start() {
    engine::InitLogging(options_.quiet);
    if (!options_.headless && !engine::Platform::HasDisplay()) {
        std::cerr << "roomsiege: no display found; run with --headless to play without a window\n";
        return false;
    }
    const auto dataDir = engine::DataFolder::Resolve(options_.dataDir);
    if (!dataDir) {
        std::cerr << "roomsiege: cannot use the data folder"
                  << (options_.dataDir ? " " + options_.dataDir->string() : std::string{}) << "\n";
        return false;
    }
    // Taken before the engine exists, so nothing is built on a folder that another copy holds.
    if (!LockDataFolder(*dataDir)) return false;

    // Read before the platform is created, so a bad script is reported without a window opening
    // first.
    if (options_.script) {
        std::string error;
        scriptActions_ = ScriptRunner::Load(*options_.script, error);
        if (!scriptActions_) {
            std::cerr << "roomsiege: " << error << "\n";
            return false;
        }
    }

    engine::PlatformConfig platformConfig;
    platformConfig.mode =
        options_.headless ? engine::DisplayMode::Offscreen : engine::DisplayMode::Windowed;
    // A headless run should go as fast as it can, so it must not wait for a screen refresh.
    platformConfig.vsync = !options_.headless;
    std::string error;
    platform_ = engine::Platform::Create(platformConfig, &error);
    if (!platform_) {
        std::cerr << "roomsiege: " << error << "\n";
        return false;
    }

    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{
        .seed = options_.seed,
        .fixedDeltaTime = static_cast<float>(options_.fixedDt),
        .headless = options_.headless,
        .version = ROOMSIEGE_VERSION,
        .dataPath = *dataDir,
    });
    // Needs platform_, engine_ and scriptActions_ to be set already.
    AddSystems();
    // The game reaches the advert and analytics services only through this seam.
    framework::Services::Install(std::make_unique<services::NimbalServices>());
    framework::AssetSource::SetRoot(ROOMSIEGE_ASSETS_DIR);
    engine::Application::InstallSignalHandlers();
    RegisterScenes(*engine_, options_.cheats);

    const std::string first = options_.scene.value_or("Splash");
    // Can be checked only after RegisterScenes, which gives the engine its scene names.
    if (!engine_->HasScene(first)) {
        std::cerr << "roomsiege: unknown scene '" << first << "' (Splash, Home or Game)\n";
        return false;
    }
    spdlog::info("Room Siege {} (seed {}, data in {})", ROOMSIEGE_VERSION, options_.seed,
                 dataDir->string());
    // The skin catalogue every screen reads; then the process-start hooks of the game (stored
    // settings bound to the audio, haptics and advert flags) and of the services, which the
    // engine runs once the first scene is up.
    game::SkinManager::instance().Load(engine::Resources(ROOMSIEGE_ASSETS_DIR));
    engine_->AddStartupHook(game::GameMasterInit::RuntimeInit);
    engine_->AddStartupHook(services::NimbalSdk::RuntimeInit);
    // Comes last, so that the systems, services, asset root, skins and startup hooks are in place
    // before a scene is asked for.
    engine_->LoadScene(first);
    return true;
}

bool GameApp::LockDataFolder(const std::filesystem::path& folder) {
    auto result = engine::DataFolderLock::TryAcquire(folder);
    switch (result.outcome) {
        case engine::DataFolderLock::Outcome::Acquired:
            // Moved into the member so that the lock lasts as long as the GameApp and not just
            // this call.
            dataLock_ = std::move(result.lock);
            return true;
        case engine::DataFolderLock::Outcome::HeldElsewhere:
            // Two copies would each save over the other's progress.
            std::cerr << "roomsiege: Room Siege is already running on the data folder "
                      << folder.string()
                      << "; close it first, or use --data-dir for another folder\n";
            return false;
        // A lock that cannot be had at all does not stop the game: dataLock_ stays null and only a
        // warning is logged.
        case engine::DataFolderLock::Outcome::Unavailable:
            spdlog::warn("Data folder: {}; running without the lock against a second copy",
                         result.reason);
            return true;
    }
    // Each case above returns, so this is reached only by a value outside the three outcomes.
    return true;
}

void GameApp::AddSystems() {
    auto& input = engine_->AddSystem<engine::InputSystem>();
    engine_->AddSystem<engine::HttpSystem>();
    engine_->AddSystem<engine::TweenSystem>();
    engine_->AddSystem<engine::PhysicsSystem>();
    engine_->AddSystem<engine::NavigationSystem>();
    engine_->AddSystem<engine::AudioSystem>(engine::AudioSettings{
        .assetsRoot = ROOMSIEGE_ASSETS_DIR,
        .output = options_.headless ? engine::AudioOutput::None : engine::AudioOutput::Auto});
    engine_->AddSystem<engine::UISystem>();
    auto& render = engine_->AddSystem<engine::RenderSystem>(
        *platform_, engine::RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR});

    if (scriptActions_) {
        // The actions are moved out of scriptActions_, so this function is meant to run once.
        // Without a script, script_ stays null and Finish skips its check.
        script_ = &engine_->AddSystem<ScriptRunner>(std::move(*scriptActions_), input);
        script_->SetWidgetLocator(
            [](engine::GameObject& o) { return engine::UISystem::ScreenCenterOf(o); });
        script_->SetScreenshotWriter(
            [&render](const std::filesystem::path& p) { return render.Screenshot(p); });
    }
}

void GameApp::Loop() {
    auto* input = engine_->GetSystem<engine::InputSystem>();
    const double fixedDt = options_.fixedDt;
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine_->quitRequested()) {
        // Tested before the step, so a budget of 100 ends the loop as soon as the engine's count
        // reaches 100.
        if (options_.frames && engine_->time().frameCount() >= *options_.frames) break;
        platform_->PumpEvents(*engine_, input);
        // Pumping events may itself request the quit; leaving here avoids one more step after it.
        if (engine_->quitRequested()) break;
        if (options_.headless) {
            // Game time here does not depend on the clock: at the default 0.02, 50 steps make one
            // second however quickly they run.
            engine_->Step(fixedDt);
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        engine_->Step(static_cast<double>(now - last) / frequency);
        // Set to the start of this step, not its end, so the next delta includes the step itself
        // and the delay after it.
        last = now;
        const int fps = engine_->application().targetFrameRate();
        // A rate of zero or less means no cap. At 60 the budget is about 16.7 ms; a step that took
        // 5 ms leaves 11.7, cut to a delay of 11. The comparison also keeps a negative number out
        // of the unsigned cast.
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / fps;
            if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
        }
    }
}

// A failure sets the status to 1 but does not return, so the remaining outputs are still tried and
// Quit is still reached. Screenshot and dump come before Quit, while the game is still running.
int GameApp::Finish() {
    int status = 0;
    if (options_.screenshot) {
        auto* render = engine_->GetSystem<engine::RenderSystem>();
        if (!render || !render->Screenshot(*options_.screenshot)) status = 1;
    }
    if (options_.dump && !WriteDump(*options_.dump)) status = 1;
    if (script_ && script_->failures() > 0) {
        spdlog::error("script: {} action(s) failed", script_->failures());
        status = 1;
    }
    engine_->Quit();  // saves, once, whatever ended the loop
    return status;
}

}  // namespace app
