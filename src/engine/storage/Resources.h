#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Read-only access to the game's authored text resources and data assets under an assets root.
///
/// Resources are named by authored relative paths with '/' separators and usually without an
/// extension ("NimbalSdk/nimbal-service"); the name is tried as given, then with ".txt", ".json"
/// and ".bytes", and the first regular file found is used. Names that could leave the assets root
/// (absolute paths, "." or ".." parts, backslashes, empty parts) are refused, and so is a file
/// that resolves outside the root through a symbolic link. Every failure returns nullopt with one
/// log line naming the resource; nothing throws.
class Resources {
public:
    /// Extensions tried, in order, after the name as given.
    static constexpr const char* kExtensions[] = {".txt", ".json", ".bytes"};
    /// Largest resource read (16 MiB).
    static constexpr std::size_t kMaxResourceBytes = std::size_t{16} << 20;

    /// `root` is the assets folder: the build's assets folder for the game, a fixture for tests.
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    /// The file a resource name resolves to, or nullopt (logged) when it is refused or missing.
    std::optional<std::filesystem::path> Locate(std::string_view name) const;
    /// The resource's whole text.
    std::optional<std::string> LoadText(std::string_view name) const;
    /// The resource parsed as JSON; nullopt (logged with the parser's message) when unparsable.
    std::optional<nlohmann::json> LoadJson(std::string_view name) const;

    /// Whether `name` is an acceptable resource name (relative, no "."/".." or empty parts).
    static bool IsValidName(std::string_view name);

private:
    std::filesystem::path root_;
};

}  // namespace engine
