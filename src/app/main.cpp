/*
 * Chooses between simulating nights and running the game. For "sim" the arguments shift by one,
 * making argv[0] "sim"; otherwise parsing may end the program early.
 */
#include <cstring>
#include <iostream>
#include <variant>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SimCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "sim") == 0)
        return app::SimCommand(ROOMSIEGE_ASSETS_DIR).Run(argc - 1, argv + 1, std::cout, std::cerr);
    auto parsed = app::ParseOptions(argc, argv);
    if (auto* exitNow = std::get_if<app::ExitNow>(&parsed)) return exitNow->status;
    app::GameApp game(std::get<app::AppOptions>(std::move(parsed)));
    return game.Run();
}
