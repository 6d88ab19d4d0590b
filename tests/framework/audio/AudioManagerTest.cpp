/*
 * Checks that a player's volume is its kind's setting times its own scale, and that a bound
 * listener hears changes at once.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"

namespace {

using framework::AudioManager;
using framework::AudioType;

TEST(AudioManagerTest, EachKindOfPlayerFollowsItsOwnVolumeTimesItsScale) {
    AudioManager::volumeMusic().SetValue(0.0f);
    AudioManager::volumeSound().SetValue(0.5f);
    EXPECT_FLOAT_EQ(AudioManager::VolumeOf(AudioType::Music, 0.8f), 0.0f);
    EXPECT_FLOAT_EQ(AudioManager::VolumeOf(AudioType::Sound, 0.8f), 0.4f);

    float heard = -1.0f;
    auto player = AudioManager::volumeMusic().Bind([&](const float& v) { heard = v; });
    AudioManager::volumeMusic().SetValue(1.0f);
    EXPECT_FLOAT_EQ(heard, 1.0f) << "a change reaches a playing player at once";
    // Leaves both volumes at 1, because these settings are reached through static calls and
    // outlast the test.
    AudioManager::volumeSound().SetValue(1.0f);
}

}  // namespace
