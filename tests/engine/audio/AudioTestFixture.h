/*
 * Gives a test an engine with an audio system whose assets folder is empty and its own, and
 * removes that folder afterwards. It reads the name of the running test from GoogleTest, so it can
 * be built only while a test runs.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace testing_audio {

/// An engine with an AudioSystem whose assets folder is a fresh temporary folder.
class AudioFixture {
public:
    explicit AudioFixture(engine::AudioOutput output, int initialChannels = 16) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        root = std::filesystem::temp_directory_path() /
               ("roomsiege-audio-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        audio = &engine.AddSystem<engine::AudioSystem>(engine::AudioSettings{
            .assetsRoot = root, .output = output, .initialChannels = initialChannels});
    }
    ~AudioFixture() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // The engine owns the system that audio points to, so the pointer is good as long as the
    // fixture lives.
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    std::filesystem::path root;
    engine::AudioSystem* audio = nullptr;
};

}  // namespace testing_audio
