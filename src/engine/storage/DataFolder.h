#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The app's persistent data folder: saves, preferences and caches live here.
///
/// By default it is the platform's per-user folder for the organisation and app names
/// (SDL_GetPrefPath, e.g. ~/.local/share/RoomSiege/RoomSiege/ on Linux); an explicit folder
/// (the app's --data-dir option, or a test's temporary folder) replaces it.
class DataFolder {
public:
    static constexpr const char* kDefaultOrganisation = "RoomSiege";
    static constexpr const char* kDefaultApp = "RoomSiege";

    /// The folder to use, created when missing: `overrideFolder` when given (made absolute),
    /// otherwise the platform default for `organisation`/`app`. Nullopt (logged) when the folder
    /// cannot be found or created; the caller then decides whether to run without saving.
    static std::optional<std::filesystem::path> Resolve(
        const std::optional<std::filesystem::path>& overrideFolder = std::nullopt,
        const std::string& organisation = kDefaultOrganisation,
        const std::string& app = kDefaultApp);
};

}  // namespace engine
