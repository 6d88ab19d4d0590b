/*
 * Opens the mixer with fallbacks, caches decoded clips and tracks each playing sound as a Voice.
 * StartVoice takes a channel and adds the voice, OnFrameBegin advances its clock and drops it when
 * finished, and OnLateUpdate sends volumes to the mixer. channelBusy_ has one flag per channel
 * index, and ReleaseVoice clears it, so a voice must be released before it leaves voices_. Once
 * construction is over, mix_ is used only while mixerOpen_ is true; without it the same
 * bookkeeping runs silently.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>  // types and constants; the functions come from MixerLibrary
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

/// A sound counts as finished this close to its end, so a clip of N frames' length ends on
/// the Nth frame despite rounding in the summed frame times.
constexpr double kEndTolerance = 1e-6;

/// Clip paths are authored relative to the assets folder; anything that could leave it is refused.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Running up to and including path.size() makes a trailing slash produce an empty last part,
    // which is refused. "audio/click.wav" is checked as "audio" and "click.wav"; "audio/" and
    // "a//b" both fail on an empty part.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings) : settings_(std::move(settings)) {
    // At least one channel, so the flag list is never sized from zero or a negative setting.
    settings_.initialChannels = std::max(1, settings_.initialChannels);
    OpenMixer();
    // With no mixer open the flags are still created, so voices can hold channel numbers and be
    // tracked as usual.
    if (channelBusy_.empty())
        channelBusy_.assign(static_cast<size_t>(settings_.initialChannels), false);
}

AudioSystem::~AudioSystem() {
    // Teardown order matters: channels are halted first, then the voices' and the cache's clip
    // references go while the mixer is still open to free chunks, and only then are the mixer and
    // SDL audio closed.
    for (Voice& v : voices_) ReleaseVoice(v);
    voices_.clear();
    clips_.clear();
    if (mixerOpen_) mix_->CloseAudio();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- output --------------------------------------------------------------------------------

void AudioSystem::OpenMixer() {
    if (settings_.output == AudioOutput::None) {
        spdlog::info("audio: output switched off; sounds are tracked but silent");
        return;
    }
    if (settings_.output == AudioOutput::Auto && TryOpenMixer(false)) return;
    // Reached directly for Dummy, and as the fallback when Auto found no usable device.
    if (TryOpenMixer(true)) return;
    spdlog::warn("audio: no audio output could be opened; sounds are tracked but silent");
}

bool AudioSystem::TryOpenMixer(bool dummy) {
    mix_ = MixerLibrary::Get();
    if (!mix_) return false;
    // SDL picks its driver while the audio subsystem starts, so the hint is needed only around
    // that call. It is reset straight after, so it does not steer a later start.
    if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        spdlog::warn("audio: cannot start {} audio: {}", dummy ? "dummy" : "device",
                     SDL_GetError());
        return false;
    }
    if (mix_->OpenAudio(settings_.frequency, MIX_DEFAULT_FORMAT, settings_.channels,
                        settings_.chunkSize) != 0) {
        spdlog::warn("audio: cannot open the mixer on {}: {}",
                     dummy ? "the dummy driver" : "the device", Mix_GetError());
        // Undoes the start above, so that a second attempt with the dummy driver can choose its
        // driver afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioSubsystem_ = true;
    mixerOpen_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // Asks SDL instead of trusting the argument, because the ordinary route can also end up on the
    // dummy driver, for instance through SDL's environment setting.
    dummyDriver_ = driver && std::string_view(driver) == "dummy";
    // OGG support is loaded on first use; it stays loaded for the process (Mix_Quit is global).
    mix_->Init(MIX_INIT_OGG);
    // The opened format may differ from the requested one, and Decode needs the real values to
    // turn chunk sizes into seconds.
    mix_->QuerySpec(&mixFrequency_, &mixFormat_, &mixChannels_);
    const int allocated = mix_->AllocateChannels(settings_.initialChannels);
    channelBusy_.assign(static_cast<size_t>(std::max(allocated, 1)), false);
    spdlog::info("audio: mixer open on '{}' at {} Hz, {} channel(s)", driver ? driver : "?",
                 mixFrequency_, mixChannels_);
    return true;
}

void AudioSystem::SetMasterVolume(float volume) {
    // NaN is turned into silence first, as it has no place in the 0..1 range.
    masterVolume_ = Clamp01(std::isnan(volume) ? 0.0f : volume);
}

int AudioSystem::busyChannelCount() const {
    return static_cast<int>(std::count(channelBusy_.begin(), channelBusy_.end(), true));
}

// --- clips ---------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
    const std::string key(path);
    // The stored pointer may be null, which means that an earlier load of this path failed; the
    // file is not tried again.
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    std::shared_ptr<AudioClip> clip;
    if (!IsSafeAssetPath(path)) {
        spdlog::error("audio: refused clip path '{}' (must be relative, inside the assets folder)",
                      key);
    } else {
        std::filesystem::path file = settings_.assetsRoot / key;
        std::error_code ec;
        // Extensions are tried only when the exact path is no file and has no extension of its
        // own. "audio/click" tries click.wav and then click.ogg, while "step.v2" counts as having
        // an extension and is looked up only as written.
        if (!std::filesystem::is_regular_file(file, ec) && !file.has_extension()) {
            for (const char* ext : {".wav", ".ogg"}) {
                std::filesystem::path candidate = file;
                candidate += ext;
                if (std::filesystem::is_regular_file(candidate, ec)) {
                    file = std::move(candidate);
                    break;
                }
            }
        }
        if (!std::filesystem::is_regular_file(file, ec))
            spdlog::error("audio: clip '{}' not found ({})", key, file.string());
        else
            clip = Decode(file, key);
    }
    // Failures are cached too, so a missing clip is reported once, not on every play.
    clips_.emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::Decode(const std::filesystem::path& file,
                                               const std::string& path) {
    if (mixerOpen_) {
        // The final 1 tells the mixer to close the file stream itself, whether or not decoding
        // succeeds.
        Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!chunk) {
            spdlog::error("audio: cannot decode clip '{}' ({}): {}", path, file.string(),
                          Mix_GetError());
            return nullptr;
        }
        // SDL_mixer converts the sound to the output format on loading, so the byte count must be
        // measured with the mixer's format, not the file's.
        const double seconds =
            AudioClip::PcmSeconds(chunk->alen, mixFrequency_, mixFormat_, mixChannels_);
        return std::make_shared<AudioClip>(path, seconds, chunk);
    }
    // Without a mixer only WAV can be measured (SDL decodes it on its own).
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wavFormat, &buffer, &bytes)) {
        spdlog::error("audio: cannot decode clip '{}' ({}) without an audio output: {}", path,
                      file.string(), SDL_GetError());
        return nullptr;
    }
    // No conversion has taken place here, so the WAV's own format applies. Only the length is
    // kept; the samples are freed below.
    const double seconds =
        AudioClip::PcmSeconds(bytes, wavFormat.freq, wavFormat.format, wavFormat.channels);
    SDL_FreeWAV(buffer);
    return std::make_shared<AudioClip>(path, seconds, nullptr);
}

// --- sounds --------------------------------------------------------------------------------

int AudioSystem::AcquireChannel() {
    for (size_t i = 0; i < channelBusy_.size(); ++i)
        if (!channelBusy_[i]) {
            channelBusy_[i] = true;
            return static_cast<int>(i);
        }
    const int first = channelCount();
    // Doubles the pool when all flags are taken: with 16 busy channels, max(16, 32) asks for 32
    // and the caller gets number 16, the first new one. The mixer's answer replaces the wish, so
    // the flags match what it really allocated.
    int wanted = std::max(settings_.initialChannels, first * 2);
    if (mixerOpen_) wanted = mix_->AllocateChannels(wanted);
    if (wanted <= first) {
        spdlog::error("audio: cannot add mixer channels beyond {}", first);
        return -1;
    }
    channelBusy_.resize(static_cast<size_t>(wanted), false);
    channelBusy_[static_cast<size_t>(first)] = true;
    return first;
}

void AudioSystem::ReleaseVoice(Voice& voice) {
    // A voice without a channel is left alone, so releasing the same voice twice cannot clear a
    // flag that another sound has since taken.
    if (voice.channel < 0) return;
    if (mixerOpen_) mix_->HaltChannel(voice.channel);
    channelBusy_[static_cast<size_t>(voice.channel)] = false;
    voice.channel = -1;
}

bool AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop,
                             bool oneShot, float volumeScale) {
    if (!clip) return false;
    // Stopping the old main sound first keeps at most one per source and frees its channel for
    // reuse. A null clip returns before this point and leaves the old sound playing, but if no
    // channel can be had afterwards, the old sound is already gone.
    if (!oneShot) StopVoices(source, false);
    const int channel = AcquireChannel();
    if (channel < 0) return false;

    Voice voice;
    voice.source = Handle<AudioSource>(&source);
    voice.clip = std::move(clip);
    voice.channel = channel;
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.volumeScale = Clamp01(volumeScale);
    // Set before playback starts, because the channel may still have the volume of the sound that
    // used it last.
    ApplyVolume(voice, source);
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (mixerOpen_ && voice.clip->chunk() &&
        mix_->PlayChannelTimed(channel, voice.clip->chunk(), loop ? -1 : 0, -1) < 0) {
        // Still tracked by the clock, so the game sees the same states as with sound.
        spdlog::warn("audio: mixer refused to play '{}': {}", voice.clip->path(), Mix_GetError());
    }
    voices_.push_back(std::move(voice));
    return true;
}

void AudioSystem::StopVoices(const AudioSource& source, bool includeOneShots) {
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* owner = v.source.Get();
        // Voices whose source no longer exists are swept up too, whichever source is being
        // stopped, though one-shots among them stay when one-shots are excluded.
        const bool match = (owner == &source || !owner) && (includeOneShots || !v.oneShot);
        if (match) ReleaseVoice(v);
        return match;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.Get() == &source; });
}

void AudioSystem::ApplyVolume(const Voice& voice, const AudioSource& source) const {
    if (!mixerOpen_ || voice.channel < 0) return;
    // The product is clamped before scaling to the mixer's 0..128 range. A source at 0.5 with a
    // volumeScale of 0.5 and full master volume gives 0.25, sent as 32.
    const float gain = Clamp01(source.effectiveVolume() * voice.volumeScale * masterVolume_);
    mix_->Volume(voice.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void AudioSystem::RefreshVolumes(const AudioSource& source) {
    for (const Voice& v : voices_)
        if (v.source.Get() == &source) ApplyVolume(v, source);
}

void AudioSystem::OnFrameBegin() {
    if (paused_ || voices_.empty()) return;
    const double dt = Engine::Get().time().unscaledDeltaTime();
    // The predicate runs exactly once per voice, so adding the frame time inside it is sound. The
    // channel is released here because destroying a Voice does not do so.
    std::erase_if(voices_, [&](Voice& v) {
        v.elapsed += dt;
        // A lost source ends even a looping voice. Otherwise a one-second clip at 0.25 seconds a
        // frame ends on the fourth frame, with the tolerance absorbing rounding in the sum.
        const bool finished =
            !v.source.Get() || (!v.loop && v.elapsed + kEndTolerance >= v.clip->lengthSeconds());
        if (finished) ReleaseVoice(v);
        return finished;
    });
}

void AudioSystem::OnLateUpdate() {
    // Gains are worked out anew from each source, so changes to mute, distance or master volume
    // arrive without a separate call. Voices without a source are left for OnFrameBegin to drop.
    for (const Voice& v : voices_)
        if (const AudioSource* source = v.source.Get()) ApplyVolume(v, *source);
}

void AudioSystem::OnApplicationPause(bool paused) {
    // Stored before the mixer check, so the clock in OnFrameBegin also stops when there is no
    // mixer. The -1 below addresses all channels at once.
    paused_ = paused;
    if (!mixerOpen_) return;
    if (paused)
        mix_->Pause(-1);
    else
        mix_->Resume(-1);
}

}  // namespace engine
