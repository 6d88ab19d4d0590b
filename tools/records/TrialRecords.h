#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What the record trials write and expect: every field of the nine records is set from one
// generation number, so a record file read back names the generation it holds, and a file that
// holds anything else (a mix of two generations, a lost field) is caught.
namespace trials {

namespace fs = std::filesystem;

/// The nine record files.
const std::vector<std::string>& RecordNames();

/// The small skin catalogue the trials run with.
void UseTrialCatalogue();

/// The stored fields of record `name` at generation `g` (no version key), with the trial's
/// unknown field that every save must carry along.
nlohmann::json Expected(const std::string& name, std::int64_t g);

/// Loads every record without changing it.
void TouchAll();

/// Sets every field of every record to generation `g` (records are loaded as needed).
void Apply(std::int64_t g);

/// Writes record files for generation `g` directly into `recordsFolder`.
void WriteGeneration(const fs::path& recordsFolder, std::int64_t g);

/// The fields stored in `file` (version key removed), or null JSON when it does not decode.
nlohmann::json StoredFields(const fs::path& file, std::string* error = nullptr);

/// Whole file content.
std::string ReadAll(const fs::path& file);
void WriteAll(const fs::path& file, const std::string& bytes);

}  // namespace trials
