#include <variant>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(argc, argv);
    if (auto* exitNow = std::get_if<app::ExitNow>(&parsed)) return exitNow->status;
    app::GameApp game(std::get<app::AppOptions>(std::move(parsed)));
    return game.Run();
}
