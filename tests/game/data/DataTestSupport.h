#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/BDataHelper.h"
#include "game/data/SkinManager.h"

namespace game::test {

namespace fs = std::filesystem;

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("roomsiege-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A small catalogue: the first skin is the starting one.
inline std::vector<SkinConfig> SmallCatalogue() {
    return {{"skin_a", "Alpha", "", "", 0, 0},
            {"skin_b", "Beta", "", "", 100, 0},
            {"skin_c", "Gamma", "", "", 0, 5}};
}

/// A clean store over a temporary data folder. `Restart()` plays the next run of the app:
/// every live record is forgotten (nothing saved) and a new engine starts on the same folder.
class DataStoreTest : public ::testing::Test {
protected:
    DataStoreTest() {
        engine_ = MakeEngine();  // a new engine starts with no records and no catalogue
        SkinManager::instance().SetSkins(SmallCatalogue());
    }
    ~DataStoreTest() override {
        BDataHelper::ResetForTests();
        engine_.reset();
        SkinManager::ResetForTests();
    }

    void Restart() {
        BDataHelper::ResetForTests();
        NewEngine();
    }
    /// Replaces the engine; like every new one it starts without live records, and the app
    /// loads the same skin catalogue again as it starts.
    void NewEngine() {
        const std::vector<SkinConfig> catalogue = SkinManager::instance().skins();
        engine_.reset();
        engine_ = MakeEngine();
        SkinManager::instance().SetSkins(catalogue);
    }
    /// Ends the engine without a new one: code then runs before any engine (and data folder).
    void DropEngine() { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    fs::path recordsFolder() const { return folder_.path() / BDataHelper::s_rootFolder; }
    fs::path RecordFile(const std::string& name) const { return recordsFolder() / name; }
    /// The field map stored in a record file (the format version key included).
    nlohmann::json StoredFields(const std::string& name) const {
        return nlohmann::json::from_cbor(ReadBytes(RecordFile(name)));
    }
    /// Writes a record file by hand from a field map.
    void WriteRecord(const std::string& name, const nlohmann::json& fields) const {
        WriteBytes(RecordFile(name), nlohmann::json::to_cbor(fields));
    }
    /// The damaged copies of `name` set aside in the records folder.
    std::vector<fs::path> DamagedCopies(const std::string& name) const {
        std::vector<fs::path> copies;
        if (fs::exists(recordsFolder()))
            for (const auto& e : fs::directory_iterator(recordsFolder()))
                if (e.path().filename().string().starts_with(name + ".damaged-"))
                    copies.push_back(e.path());
        return copies;
    }
    std::vector<std::string> StoredFiles() const {
        std::vector<std::string> names;
        if (fs::exists(recordsFolder()))
            for (const auto& e : fs::directory_iterator(recordsFolder()))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;

private:
    std::unique_ptr<engine::Engine> MakeEngine() const {
        return std::make_unique<engine::Engine>(
            engine::EngineConfig{.seed = 1, .dataPath = folder_.path()});
    }
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::test
