#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Small player preferences (sound on, first-open time, play count, client id) by key: ints,
/// floats and strings, kept in one JSON file in the data folder.
///
/// The file is read when the store is opened; changes stay in memory until Save, which replaces
/// the file atomically and does nothing when nothing changed since the last save, so calling it
/// often is cheap. A missing file gives an empty store; so does a corrupt one (logged), whose
/// file stays as it is until the next Save, which first moves it aside as
/// "prefs.json.damaged-<UTC time>" so nothing the player had is deleted. Main thread only.
///
/// The running engine owns the one store of the game (Engine::preferences); a second store on
/// the same file would write over the first one's keys.
///
/// File format: {"version": 1, "values": {"<key>": <int | float | string>, ...}}.
class PreferenceStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";
    static constexpr int kFormatVersion = 1;
    /// Largest preference file read (the real one is well under a kilobyte).
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    /// How opening went.
    enum class LoadOutcome { Loaded, Missing, Corrupt };

    /// Opens the store kept in `file` (it need not exist yet).
    explicit PreferenceStore(std::filesystem::path file);
    /// Opens the store kept in kDefaultFileName inside `dataFolder`.
    static PreferenceStore InFolder(const std::filesystem::path& dataFolder);
    /// A store with no file: nothing is read, Save keeps everything in memory.
    static PreferenceStore InMemory();

    /// A stored value.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    /// The values in the text of a preference file; nullopt with `problem` set when the text is
    /// not one. Values of unsupported types are left out and counted in `skipped`. Never
    /// throws: safe on any bytes.
    static std::optional<Values> Parse(std::string_view text, std::string& problem,
                                       int* skipped = nullptr);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The stored int, or `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    /// The stored float, or `fallback` when the key is missing or holds another type.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// Non-finite values (NaN, infinities) cannot be kept in the file and are refused (logged).
    void SetFloat(std::string_view key, float value);
    /// The stored string, or `fallback` when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string value);

    /// Writes the store to its file when it changed (or the file was corrupt). Returns false
    /// (logged) when the file cannot be written; the changes stay pending for the next Save.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    LoadOutcome loadOutcome() const { return loadOutcome_; }
    /// True when there are changes Save has not written yet.
    bool dirty() const { return dirty_; }

private:
    void Load();
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    Values values_;
    LoadOutcome loadOutcome_ = LoadOutcome::Missing;
    bool dirty_ = false;
    bool moveAsideDue_ = false;  // the unusable file read at opening is still in place
};

}  // namespace engine
