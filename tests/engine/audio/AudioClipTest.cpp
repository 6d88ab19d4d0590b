/*
 * Loads sound files through an AudioSystem and checks the resulting clips: their length, their
 * caching and the refusal of unusable paths. The parameterized tests run once with the dummy
 * output and once with none, so clip lengths must not depend on a working mixer. Every test writes
 * its files under the fixture's root first and then loads them by a path relative to that root.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioOutput;
using testing_audio::AudioFixture;
using testing_audio::WriteBytes;
using testing_audio::WriteWav;

class AudioClipTest : public ::testing::TestWithParam<AudioOutput> {
protected:
    AudioFixture fx{GetParam()};
};

TEST_P(AudioClipTest, LengthComesFromTheDecodedSoundWhateverItsFormat) {
    WriteWav(fx.root / "a.wav", 0.25, 22050, 1);
    WriteWav(fx.root / "b.wav", 1.5, 48000, 2);
    auto a = fx.audio->LoadClip("a.wav");
    auto b = fx.audio->LoadClip("b.wav");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(), 0.25f, 2e-3f);
    EXPECT_NEAR(b->length(), 1.5f, 2e-3f);
    EXPECT_EQ(a->path(), "a.wav");
    // The chunk is there exactly when a mixer is; the length above has to be right in both cases.
    EXPECT_EQ(a->chunk() != nullptr, fx.audio->hasMixer());
}

TEST_P(AudioClipTest, ClipsAreCachedByPathAndFoundWithoutAnExtension) {
    WriteWav(fx.root / "sfx/coin.wav", 0.2);
    auto first = fx.audio->LoadClip("sfx/coin.wav");
    // Compares pointers, so a second load must hand back the very same clip and not an equal copy.
    EXPECT_EQ(fx.audio->LoadClip("sfx/coin.wav"), first);
    auto bare = fx.audio->LoadClip("sfx/coin");
    ASSERT_TRUE(bare);
    EXPECT_NEAR(bare->length(), 0.2f, 2e-3f);
}

TEST_P(AudioClipTest, MissingCorruptOrEscapingFilesGiveNoClipAndOneLogLine) {
    WriteBytes(fx.root / "garbage.wav", "this is not a sound file at all");
    // The explicit length of 16 keeps the zero bytes of the size field; the file breaks off right
    // after the "fmt " tag.
    WriteBytes(fx.root / "truncated.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    WriteBytes(fx.root / "empty.ogg", "");
    // The file is valid and really exists beside the root, so a null result can come only from the
    // path leaving the root.
    const std::string outsideName = fx.root.filename().string() + "-outside.wav";
    const auto outside = fx.root.parent_path() / outsideName;
    WriteWav(outside, 0.1);
    const std::string escaping = "../" + outsideName;

    engine::LogCapture log;
    for (const std::string path : {"missing.wav", "garbage.wav", "truncated.wav", "empty.ogg",
                                   escaping.c_str(), "/etc/passwd", "a//b.wav", ""}) {
        EXPECT_EQ(fx.audio->LoadClip(path), nullptr) << path;
        // The repeated load must fail again without adding a second log line.
        EXPECT_EQ(fx.audio->LoadClip(path), nullptr) << path;
        if (!path.empty()) {
            EXPECT_EQ(log.Count("'" + path + "'"), 1) << "reported once: " << path;
        }
    }
    // This file lies outside the root, so the fixture's destructor would leave it behind.
    std::filesystem::remove(outside);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioClipTest,
                         ::testing::Values(AudioOutput::Dummy, AudioOutput::None),
                         [](const auto& info) {
                             return info.param == AudioOutput::Dummy ? std::string("DummyDriver")
                                                                     : std::string("NoOutput");
                         });

TEST(AudioClipPcmTest, SecondsFromBytesAndLayout) {
    // 44100 frames of 2 channels at 2 bytes are 176400 bytes, one second. The next line reaches
    // the same size with 1 channel at 4 bytes.
    EXPECT_DOUBLE_EQ(engine::AudioClip::PcmSeconds(176400, 44100, 0x8010 /*S16*/, 2), 1.0);
    EXPECT_DOUBLE_EQ(engine::AudioClip::PcmSeconds(176400, 44100, 0x8120 /*F32*/, 1), 1.0);
    // A rate or channel count of zero has no meaningful length and gives 0 instead of a division
    // by zero.
    EXPECT_DOUBLE_EQ(engine::AudioClip::PcmSeconds(1000, 0, 0x8010, 2), 0.0);
    EXPECT_DOUBLE_EQ(engine::AudioClip::PcmSeconds(1000, 44100, 0x8010, 0), 0.0);
}

}  // namespace
