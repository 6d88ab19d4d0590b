/*
 * Holds typed preferences in a map and moves them between that map and one JSON file. Construction
 * runs Load, which reads the text through AtomicFile and hands it to Parse. Two flags carry the
 * state on to Save: dirty_ says the map has something to write, moveAsideDue_ says an unusable
 * file still occupies the path. Setters go through Set, which raises dirty_ only on a real change,
 * and typed getters go through Find. Save clears each flag only once its step has succeeded, so a
 * failed save can be repeated.
 */
#include "engine/storage/PreferenceStore.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

/// The float as the shortest decimal that reads back to it, widened to double, so the file shows
/// 0.1 rather than 0.10000000149011612.
double ShortestDouble(float value) {
    char buffer[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one at end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace

// An empty path selects the in-memory mode; Load and Save both test for it.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

PreferenceStore PreferenceStore::InFolder(const std::filesystem::path& dataFolder) {
    return PreferenceStore(dataFolder / kDefaultFileName);
}

PreferenceStore PreferenceStore::InMemory() {
    return PreferenceStore(std::filesystem::path{});
}

std::optional<PreferenceStore::Values> PreferenceStore::Parse(std::string_view text,
                                                              std::string& problem, int* skipped) {
    nlohmann::json root;
    // With exceptions off, a syntax error comes back as a discarded value; the catch is left for
    // other failures, such as running out of memory.
    try {
        // The parser keeps its own stack, so deep nesting costs memory, not the call stack.
        root = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                     /*allow_exceptions=*/false);
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
    if (root.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    const auto version = root.is_object() ? root.find("version") : root.end();
    const auto values = root.is_object() ? root.find("values") : root.end();
    // Both iterators equal root.end() when the root is not an object, so the end tests must come
    // before the dereferences.
    if (version == root.end() || !version->is_number_integer() || values == root.end() ||
        !values->is_object()) {
        problem = "not a preferences file";
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
    // would turn into -1 and pass for an old version.
    const bool newer = version->is_number_unsigned()
                           ? version->get<unsigned long long>() > kFormatVersion
                           : version->get<long long>() > kFormatVersion;
    if (newer) {
        problem = "written by a newer version of the game";
        return std::nullopt;
    }

    Values out;
    int dropped = 0;
    for (const auto& [key, value] : values->items()) {
        if (value.is_number_integer()) {
            // The same signed/unsigned split keeps huge numbers from wrapping into range:
            // 2147483647 is kept, 2147483648 is dropped.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<unsigned long long>() <=
                          static_cast<unsigned long long>(std::numeric_limits<int>::max())
                    : value.get<long long>() >= std::numeric_limits<int>::min() &&
                          value.get<long long>() <= std::numeric_limits<int>::max();
            if (fits) {
                out.emplace(key, static_cast<int>(value.get<long long>()));
                continue;
            }
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // Checked before the cast, since converting a double beyond the float range is
            // undefined; 1e39 is dropped here.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                out.emplace(key, static_cast<float>(d));
                continue;
            }
        } else if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
            continue;
        }
        // Reached by out-of-range numbers as well as by booleans, nulls, arrays and nested
        // objects; kept values have already continued.
        ++dropped;
    }
    if (skipped) *skipped = dropped;
    return out;
}

void PreferenceStore::Load() {
    values_.clear();
    dirty_ = false;
    moveAsideDue_ = false;
    loadOutcome_ = LoadOutcome::Missing;
    if (file_.empty()) return;  // in memory only
    std::string problem;
    const std::optional<std::string> text = AtomicFile::Read(file_, kMaxFileBytes, &problem);
    // Matches the reason text that Read reports for an absent file. Any other read failure, such
    // as a file over kMaxFileBytes, is handled below like unparsable content.
    if (!text && problem == "missing") {
        spdlog::info("PreferenceStore: no preferences at {} yet, starting empty", file_.string());
        return;
    }
    int skipped = 0;
    std::optional<Values> values;
    // Without text, problem still holds Read's reason for the warning below.
    if (text) values = Parse(*text, problem, &skipped);
    if (!values) {
        loadOutcome_ = LoadOutcome::Corrupt;
        moveAsideDue_ = true;
        dirty_ = true;  // the next Save writes a sound file, after moving this one aside
        spdlog::warn(
            "PreferenceStore: {} is unusable ({}); starting with empty preferences, the file is "
            "kept until the next save moves it aside",
            file_.string(), problem);
        return;
    }
    values_ = std::move(*values);
    loadOutcome_ = LoadOutcome::Loaded;
    // Skipped values do not set dirty_, so they stay in the file until some other change makes
    // Save rewrite it without them.
    if (skipped > 0) {
        spdlog::warn("PreferenceStore: ignored {} value(s) of unsupported type in {}", skipped,
                     file_.string());
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Null covers both a missing key and a value of another type, which is why the getters need only
// one test for their fallback.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    // The variant comparison includes the type, so replacing int 1 with float 1.0 counts as a
    // change.
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const int* v = Find<int>(key);
    return v ? *v : fallback;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    // Numbers are not converted: a key stored with SetInt yields the fallback here.
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        spdlog::warn("PreferenceStore: refusing non-finite value for \"{}\"", key);
        return;
    }
    Set(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;  // in memory only: nothing to write
        return true;
    }
    if (moveAsideDue_) {
        std::error_code ec;
        // Looks at the link itself, so a dangling symbolic link is moved aside too. A status error
        // also counts as present, and MoveAside then reports the reason.
        if (std::filesystem::symlink_status(file_, ec).type() !=
            std::filesystem::file_type::not_found) {
            std::string error;
            const auto kept = AtomicFile::MoveAside(file_, &error);
            if (!kept) {
                spdlog::warn(
                    "PreferenceStore: {} not saved: the unusable file cannot be moved aside ({})",
                    file_.string(), error);
                // Both flags stay set, so the next Save tries the move again and the unusable file
                // is never overwritten.
                return false;
            }
            spdlog::info("PreferenceStore: the unusable preferences are kept as {}",
                         kept->filename().string());
        }
        // Cleared before the write: the path is free now, so if Write fails the next Save goes
        // straight to writing.
        moveAsideDue_ = false;
    }
    // Starts as an object so that an empty store writes {} and not null, which Parse would refuse.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::visit(
            [&values, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    // A double is dumped with a decimal point or exponent, so 2.0f is written as
                    // 2.0 and loads as a float again, not an int.
                    values[key] = ShortestDouble(v);
                } else {
                    values[key] = v;
                }
            },
            value);
    }
    const nlohmann::json root = {{"version", kFormatVersion}, {"values", std::move(values)}};
    // Invalid UTF-8 in a string value is written replaced rather than failing the save.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!AtomicFile::Write(file_, text)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
