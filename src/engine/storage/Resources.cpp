/*
 * Maps a resource name to a file under root_ and reads it. The loaders build on each other:
 * LoadJson calls LoadText, which calls Locate, so the name rules and the containment check apply
 * to every load. A failure is logged where it is found, and the callers pass nullopt on without
 * logging again.
 */
#include "engine/storage/Resources.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

/// True when `file` (after following links) lies inside `root`.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    // canonical needs an existing file, and an error counts as outside. Both paths are resolved,
    // so a root that is itself reached through a link still matches its files.
    const auto realFile = std::filesystem::canonical(file, ec);
    if (ec) return false;
    const auto realRoot = std::filesystem::canonical(root, ec);
    if (ec) return false;
    // From root /a/assets, the file /a/assets2/x gives ../assets2/x and is refused, where a plain
    // prefix test on the text would accept it.
    const auto rel = realFile.lexically_relative(realRoot);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    // Checks the parts between slashes in turn: "a/../b" passes "a", then fails on "..", and "a/"
    // fails on its empty last part.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name) const {
    if (!IsValidName(name)) {
        spdlog::warn(
            "Resources: refused resource name \"{}\": only relative names inside the "
            "assets folder are allowed",
            name);
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / std::filesystem::path(name);
    std::filesystem::path candidate = base;
    bool found = IsRegularFile(candidate);
    for (const char* ext : kExtensions) {
        if (found) break;
        // Starts again from base so that extensions do not pile up. += adds to the whole name, so
        // "level.1" becomes "level.1.txt" and keeps its ".1".
        candidate = base;
        candidate += ext;
        found = IsRegularFile(candidate);
    }
    if (!found) {
        spdlog::warn("Resources: resource \"{}\" not found under {}", name, root_.string());
        return std::nullopt;
    }
    if (!IsInside(candidate, root_)) {
        spdlog::warn("Resources: refused resource \"{}\": {} lies outside the assets folder", name,
                     candidate.string());
        return std::nullopt;
    }
    return candidate;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    const auto file = Locate(name);
    if (!file) return std::nullopt;
    auto text = AtomicFile::Read(*file, kMaxResourceBytes);
    if (!text) spdlog::warn("Resources: resource \"{}\" cannot be read", name);
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) const {
    const auto text = LoadText(name);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        spdlog::warn("Resources: resource \"{}\" is not valid JSON: {}", name, e.what());
        return std::nullopt;
    }
}

}  // namespace engine
