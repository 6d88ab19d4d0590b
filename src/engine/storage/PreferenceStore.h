#pragma once

#include <filesystem>
#include <map>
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
/// file stays as it is until the next explicit Save. Main thread only.
///
/// File format: {"version": 1, "values": {"<key>": <int | float | string>, ...}}.
class PreferenceStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";
    static constexpr int kFormatVersion = 1;

    /// How opening went.
    enum class LoadOutcome { Loaded, Missing, Corrupt };

    /// Opens the store kept in `file` (it need not exist yet).
    explicit PreferenceStore(std::filesystem::path file);
    /// Opens the store kept in kDefaultFileName inside `dataFolder`.
    static PreferenceStore InFolder(const std::filesystem::path& dataFolder);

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
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    LoadOutcome loadOutcome_ = LoadOutcome::Missing;
    bool dirty_ = false;
};

}  // namespace engine
