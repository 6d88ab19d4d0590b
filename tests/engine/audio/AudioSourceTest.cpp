/*
 * Drives AudioSource components by stepping an engine with fixed frame times and checks their
 * playing state, the number of busy channels and the resulting volume. The player tests run with
 * the dummy driver and with no output, and expect identical results from both. The volume tests
 * first check the computed effective volume by itself, then check that stepping a frame carries it
 * to the real mixer channel. Time passes only through Step and StepFrames, so the lengths of the
 * generated clips decide how many frames a test needs.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioOutput;
using engine::AudioSource;
using engine::GameObject;
using testing_audio::AudioFixture;
using testing_audio::WriteWav;

/// Player states must be the same whether the mixer runs (on SDL's dummy driver) or not at all.
class AudioPlayerTest : public ::testing::TestWithParam<AudioOutput> {
protected:
    // The members are built before this body runs, so the fixture's folder and audio system
    // already exist when the files are written and loaded.
    AudioPlayerTest() {
        WriteWav(fx.root / "audio/beep.wav", 0.5);
        WriteWav(fx.root / "audio/tick.wav", 0.1);
        beep = fx.audio->LoadClip("audio/beep.wav");
        tick = fx.audio->LoadClip("audio/tick.wav");
    }
    // The object is created in the fixture's engine, which owns it; the returned reference is good
    // until the object is destroyed.
    AudioSource& MakeSource(const char* name = "Speaker") {
        return GameObject::Create(name).AddComponent<AudioSource>(beep);
    }

    // Starts with two channels so that tests needing three or more force the system to add some.
    AudioFixture fx{GetParam(), 2};
    std::shared_ptr<engine::AudioClip> beep;
    std::shared_ptr<engine::AudioClip> tick;
};

TEST_P(AudioPlayerTest, ClipPlaysForItsLengthThenStopsAndFreesItsChannel) {
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.5f, 1e-3f);
    EXPECT_EQ(fx.audio->hasMixer(), GetParam() != AudioOutput::None);

    auto& source = MakeSource();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(fx.audio->busyChannelCount(), 1);

    // Derived from the decoded length rather than from 0.5, so that five frames add up to the
    // whole clip: about 0.1 s each, 0.4 s after four of them.
    const double frame = beep->lengthSeconds() / 5.0;
    fx.engine.StepFrames(4, frame);
    EXPECT_TRUE(source.isPlaying()) << "four fifths of the clip played";
    fx.engine.Step(frame);
    EXPECT_FALSE(source.isPlaying()) << "the whole clip played";
    EXPECT_EQ(fx.audio->busyChannelCount(), 0);
}

TEST_P(AudioPlayerTest, SoundRunsOnUnscaledTimeAndHoldsWhileTheAppIsPaused) {
    auto& source = MakeSource();
    // With scaled time standing still, only unscaled time can bring the sound to its end.
    fx.engine.time().SetTimeScale(0.0f);
    source.Play();
    fx.engine.NotifyPause(true);
    // Two seconds pass here, four times the clip's length, and none of it may count.
    fx.engine.StepFrames(20, 0.1);
    EXPECT_TRUE(source.isPlaying()) << "a paused application holds its sounds";
    fx.engine.NotifyPause(false);
    // 0.6 s is just over the clip's 0.5 s, so the sound ends only if it went on from where the
    // pause held it.
    fx.engine.StepFrames(6, 0.1);
    EXPECT_FALSE(source.isPlaying()) << "time scale 0 does not stretch sound";
}

TEST_P(AudioPlayerTest, LoopPlaysUntilStoppedAndPlayRestartsOnTheSameChannel) {
    auto& source = MakeSource();
    source.loop = true;
    source.Play();
    source.Play();
    EXPECT_EQ(fx.audio->busyChannelCount(), 1) << "Play restarts, it does not stack";
    // Three seconds are six times the clip's length, enough to show that it repeats.
    fx.engine.StepFrames(30, 0.1);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(fx.audio->busyChannelCount(), 0);
}

TEST_P(AudioPlayerTest, OneShotsPlayOverTheClipAndStopWithIt) {
    auto& source = MakeSource();
    source.PlayOneShot(tick, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    // Two frames of 0.05 s add up to the 0.1 s of the tick.
    fx.engine.StepFrames(2, 0.05);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot lasts its clip's length";

    source.loop = true;
    source.Play();
    source.PlayOneShot(tick);
    source.PlayOneShot(tick);
    // One loop and two one-shots hold a channel each, already more than the two the fixture
    // started with.
    EXPECT_EQ(fx.audio->busyChannelCount(), 3);
    fx.engine.StepFrames(3, 0.05);
    EXPECT_EQ(fx.audio->busyChannelCount(), 1) << "one-shots ended, the loop goes on";
    EXPECT_TRUE(source.isPlaying());

    source.PlayOneShot(tick);
    source.Stop();
    EXPECT_EQ(fx.audio->busyChannelCount(), 0) << "Stop also ends one-shots";
}

TEST_P(AudioPlayerTest, ChannelsGrowOnDemandAndDisabledOrDestroyedSourcesGoSilent) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(&MakeSource());
        sources.back()->loop = true;
        sources.back()->Play();
    }
    EXPECT_GE(fx.audio->channelCount(), 5) << "started with 2 channels";
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());

    sources[0]->SetEnabled(false);
    EXPECT_FALSE(sources[0]->isPlaying());
    sources[1]->gameObject().SetActive(false);
    EXPECT_FALSE(sources[1]->isPlaying());
    // Destruction happens at the end of a frame, so the step below is needed before the channel
    // count drops. Of five sources one is then disabled, one inactive and one gone, which leaves
    // two.
    GameObject::Destroy(&sources[2]->gameObject());
    fx.engine.Step(0.02);
    EXPECT_EQ(fx.audio->busyChannelCount(), 2);

    engine::LogCapture log;
    // Play is called twice to show that the warning for a disabled source is logged once and not
    // on every call.
    sources[0]->Play();
    sources[0]->Play();
    EXPECT_FALSE(sources[0]->isPlaying()) << "a disabled source starts nothing";
    EXPECT_EQ(log.Count("disabled AudioSource"), 1);
}

TEST_P(AudioPlayerTest, SourceWithoutAClipStaysSilent) {
    auto& source = GameObject::Create("Empty").AddComponent<AudioSource>();
    source.Play();
    source.PlayOneShot(nullptr);
    fx.engine.Step(0.02);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(fx.audio->busyChannelCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioPlayerTest,
                         ::testing::Values(AudioOutput::Dummy, AudioOutput::None),
                         [](const auto& info) {
                             return info.param == AudioOutput::Dummy ? std::string("DummyDriver")
                                                                     : std::string("NoOutput");
                         });

TEST(AudioVolumeTest, EffectiveVolumeIsVolumeTimesRollOffTimesMute) {
    AudioFixture fx{AudioOutput::Auto};
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.minDistance = 2.0f;
    source.maxDistance = 10.0f;
    fx.audio->SetListenerPosition({1.0f, 2.0f});

    struct Case {
        float distance;
        float blend;
        float volume;
        bool mute;
        float expected;
    };
    // Roll-off falls in a straight line from 1 at distance 2 to 0 at distance 10. At distance 8 it
    // is (10 - 8) / 8 = 0.25, and half volume makes that 0.125. The blend mixes the full volume
    // with the rolled-off one: at distance 6 with blend 0.5 this is 0.5 * 1 + 0.5 * 0.5 = 0.75.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, false, 1.0f},    // at the listener
        {2.0f, 1.0f, 1.0f, false, 1.0f},    // at the minimum distance
        {6.0f, 1.0f, 1.0f, false, 0.5f},    // half way between min and max
        {8.0f, 1.0f, 0.5f, false, 0.125f},  // quarter roll-off at half volume
        {10.0f, 1.0f, 1.0f, false, 0.0f},   // at the maximum distance
        {40.0f, 1.0f, 1.0f, false, 0.0f},   // far beyond
        {40.0f, 0.0f, 0.8f, false, 0.8f},   // a 2D sound ignores distance
        {6.0f, 0.5f, 1.0f, false, 0.75f},   // half 2D, half 3D
        {0.0f, 1.0f, 1.0f, true, 0.0f},     // muted
        {0.0f, 1.0f, 1.7f, false, 1.0f},    // volume clamped to 1
    };
    for (const Case& c : cases) {
        // The offset is along y from the listener at (1, 2). The z of 5 must not count: at
        // distance 6 it would stretch the distance to about 7.8 and lower the expected 0.5.
        source.transform().SetPosition({1.0f, 2.0f + c.distance, 5.0f});
        source.spatialBlend = c.blend;
        source.volume = c.volume;
        source.mute = c.mute;
        EXPECT_NEAR(source.effectiveVolume(), c.expected, 1e-5f)
            << "distance " << c.distance << " blend " << c.blend << " volume " << c.volume
            << " mute " << c.mute;
    }
    // Equal limits leave no range to divide by, so the roll-off becomes a step: full at the limit,
    // silent beyond it.
    EXPECT_FLOAT_EQ(AudioSource::LinearRollOff(3.0f, 3.0f, 3.0f), 1.0f) << "min == max";
    EXPECT_FLOAT_EQ(AudioSource::LinearRollOff(3.5f, 3.0f, 3.0f), 0.0f);
}

TEST(AudioVolumeTest, MutedSourceKeepsPlayingAndFollowsTheListener) {
    AudioFixture fx{AudioOutput::Auto};
    WriteWav(fx.root / "hum.wav", 0.3);
    auto& source = GameObject::Create("Hum").AddComponent<AudioSource>(fx.audio->LoadClip("hum"));
    source.loop = true;
    source.mute = true;
    source.spatialBlend = 1.0f;
    source.Play();
    // One second is more than three times the clip's length, so a muted loop is seen to go round
    // and not merely to last.
    fx.engine.StepFrames(10, 0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.0f);

    source.mute = false;
    // No frame is stepped between moving the listener and reading the volume, so effectiveVolume
    // must work from the current positions.
    fx.audio->SetListenerPosition({source.maxDistance + 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.0f);
    fx.audio->SetListenerPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 1.0f);
}

TEST(AudioVolumeTest, MixerChannelVolumeFollowsTheSourceEachFrame) {
    AudioFixture fx{AudioOutput::Dummy};
    ASSERT_TRUE(fx.audio->hasMixer());
    WriteWav(fx.root / "hum.wav", 0.3);
    auto& source = GameObject::Create("Hum").AddComponent<AudioSource>(fx.audio->LoadClip("hum"));
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.minDistance = 0.0f;
    source.maxDistance = 10.0f;
    source.Play();
    const int channel = 0;  // the first free channel
    // A volume of -1 asks SDL_mixer for the channel's volume without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    source.transform().SetPosition({5.0f, 0.0f, 0.0f});
    // The channel takes over the new volume during a frame, so a step has to follow every change
    // before the mixer is asked. Distance 5 of 10 gives half of 128, which is 64.
    fx.engine.Step(0.02);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << "half way to silence";

    fx.audio->SetMasterVolume(0.5f);
    fx.engine.Step(0.02);
    // The master volume multiplies the source's own: 0.5 * 0.5 = 0.25, so 32 of 128.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

    source.mute = true;
    fx.engine.Step(0.02);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

}  // namespace
