/*
 * Turns an optional override or the SDL per-user path into one directory path. Either source is
 * then normalised, loses a trailing separator and goes through EnsureDirectory; when no folder can
 * be found or prepared, the reason is logged and the result is nullopt.
 */
#include "engine/storage/DataFolder.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> PlatformDefault(const std::string& organisation,
                                                     const std::string& app) {
    char* raw = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (raw == nullptr) {
        spdlog::error("DataFolder: no per-user data folder for {}/{}: {}", organisation, app,
                      SDL_GetError());
        return std::nullopt;
    }
    // Copied into a path first, because SDL allocated raw and the caller must release it with
    // SDL_free.
    std::filesystem::path folder(raw);
    SDL_free(raw);
    return folder;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Resolve(
    const std::optional<std::filesystem::path>& overrideFolder, const std::string& organisation,
    const std::string& app) {
    std::optional<std::filesystem::path> folder;
    // An empty override counts as none and selects the platform default.
    if (overrideFolder && !overrideFolder->empty()) {
        std::error_code ec;
        folder = std::filesystem::absolute(*overrideFolder, ec);
        if (ec) {
            spdlog::error("DataFolder: invalid data folder {}: {}", overrideFolder->string(),
                          ec.message());
            return std::nullopt;
        }
    } else {
        folder = PlatformDefault(organisation, app);
        if (!folder) return std::nullopt;
    }
    folder = folder->lexically_normal();
    // A path ending in a separator has no filename, so "/data/game/" becomes "/data/game"; a bare
    // root "/" has no relative part and stays as it is.
    if (!folder->has_filename() && folder->has_relative_path()) folder = folder->parent_path();
    if (!AtomicFile::EnsureDirectory(*folder)) {
        spdlog::error("DataFolder: cannot use {} as the data folder", folder->string());
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
