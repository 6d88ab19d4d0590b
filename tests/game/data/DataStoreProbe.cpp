// A stand-in for a headless run of the app, for the end-to-end store test:
//   game_data_probe <data-dir> <assets-dir> write   touches records, prints "ready", then steps
//                                                    frames until a quit signal ends the run
//   game_data_probe <data-dir> <assets-dir> read    prints the stored values as one JSON line
// Exit status 0 on success, 2 on bad arguments, 3 when the write run was never asked to quit.
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/data/DataLevel.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/data/DataSkin.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string mode = argv[3];
    engine::InitLogging();  // log lines go to stderr; stdout carries the answers
    engine::Engine eng{engine::EngineConfig{.seed = 1, .dataPath = argv[1]}};
    if (!game::SkinManager::instance().Load(engine::Resources(argv[2]))) return 2;

    if (mode == "read") {
        const nlohmann::json values = {
            {"gem", game::DataResource::gem().value()},
            {"ticket", game::DataResource::ticket().value()},
            {"level", game::DataLevel::level().value()},
            {"soundVolume", game::DataSettings::soundVolume().value()},
            {"completeTut", game::DataTutorial::completeTut()},
            {"skinSelect", game::DataSkin::skinSelect().value()},
            {"ownsIron", game::DataSkin::Get("Iron")},
        };
        std::printf("%s\n", values.dump().c_str());
        return 0;
    }
    if (mode != "write") return 2;

    engine::Application::InstallSignalHandlers();
    game::DataResource::gem().SetValue(123);
    game::DataResource::ticket().SetValue(7);
    game::DataLevel::level().SetValue(4);
    game::DataSettings::soundVolume().SetValue(0.0f);
    game::DataTutorial::SetCompleteTut(true);
    game::DataSkin::datas()["Iron"] = true;
    game::DataSkin::skinSelect().SetValue("Iron");
    std::printf("ready\n");
    std::fflush(stdout);

    for (int frame = 0; frame < 30 * 500 && !eng.quitRequested(); ++frame) {
        eng.Step(0.02);
        ::usleep(2000);
    }
    return eng.quitRequested() ? 0 : 3;
}
