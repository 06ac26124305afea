/*
 * Follows every playing of a clip by its seconds on the main thread, and tells the mixer through
 * voices how each should sound. SendVoices makes a voice where there is none yet and hands over
 * the current settings; Advance moves the seconds on and drops what has run out. The clip has at
 * most one playing and one-shots any number, all under the source's volume, pitch, placement and
 * filters. A playing that ends, is stopped or jumps gives its voice to the stage to ring out.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_filters.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_stage.h"
#include "platform/engine.h"

namespace platform {
namespace {

constexpr float kMaxPitch = 16;
constexpr float kMaxPan = 0.8f;       // Some of every sound reaches the far ear.
constexpr float kFadeOutFrom = 0.8f;  // Of the maximum distance.

}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on.
    if (clip == clip_) return;
    StopClip();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = ClampVolume(volume); }

void AudioSource::SetPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = Clamp(pitch, -kMaxPitch, kMaxPitch);
}

void AudioSource::Play() {
    // Read first, because StopClip sets the start time back to 0.
    const float start = startTime_;
    StopClip();
    paused_ = false;
    if (IsActiveAndEnabled() && clip_ && clip_->LoadAudioData()) playback_ = Playback{clip_, start};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip || !clip->LoadAudioData()) return;
    // Written so that a scale which is not a number also gives 0.
    oneShots_.push_back({.clip = std::move(clip), .volumeScale = volumeScale > 0 ? volumeScale : 0});
}

void AudioSource::Stop() {
    StopClip();
    for (Playback& shot : oneShots_) Silence(shot);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Resume() {
    // Cleared before the test, since IsPlaying is false while paused and the clip would start
    // over. A one-shot that still runs also counts as playing, and then the clip is not started.
    paused_ = false;
    if (!IsPlaying()) Play();
}

float AudioSource::PlaybackTime() const { return playback_ ? static_cast<float>(playback_->seconds) : startTime_; }

void AudioSource::SetPlaybackTime(float seconds) {
    // Without a clip the time is 0, as it is for a negative value or one that is not a number.
    seconds = clip_ && seconds > 0 ? Min(seconds, clip_->Length()) : 0;
    if (playback_) {
        // SendVoices makes a voice only where there is none, so the old one has to be given up for
        // the sound to jump to the new time.
        Silence(*playback_);
        playback_->seconds = seconds;
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::OnEnable() {
    SoundStage::Instance().sources.push_back(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(SoundStage::Instance().sources, this);
}

bool AudioSource::IsHeld(const SoundStage& stage) const { return paused_ || (stage.paused && !ignoreListenerPause); }

// Gains of the left and right ear. With a minimum distance of 1, a source 4 metres away has
// falloff 0.25; with a maximum of 500, the fade starts at 400 and has halved the sound at 450.
// Straight to the right, pan is 0.8 and the ears get sqrt(0.2) and sqrt(1.8) of the loudness; the
// squares always add up to 2, so the power does not change with direction.
std::array<float, kMixChannels> AudioSource::PlacementGains(const SoundStage& stage) const {
    if (spatialBlend <= 0 || stage.listeners.empty()) return {1, 1};
    const Object& ears = stage.listeners.back()->Owner();
    const Vector3 offset = Owner().Position() - ears.Position();
    if (!IsFinite(offset)) return {0, 0};
    const float distance = offset.Length();
    // Never below the minimum distance, so the pan eases to the middle as the source comes close:
    // at half that distance it is at most 0.4. The tolerance prevents a division by zero when both
    // distances are 0.
    const float reach = Max(Max(distance, minDistance), kVectorTolerance);
    const float falloff = distance <= minDistance ? 1 : minDistance / reach;
    const float loudness = falloff * (1 - InverseLerp(kFadeOutFrom * maxDistance, maxDistance, distance));
    const float pan = kMaxPan * Dot(offset, ears.Right()) / reach;
    return {Lerp(1, loudness * std::sqrt(1 - pan), spatialBlend), Lerp(1, loudness * std::sqrt(1 + pan), spatialBlend)};
}

VoiceSettings AudioSource::CurrentSettings(const SoundStage& stage) const {
    VoiceSettings settings{.gains = PlacementGains(stage), .pitch = pitch_, .held = IsHeld(stage)};
    for (float& gain : settings.gains) gain *= volume_ * (ignoreListenerVolume ? 1 : stage.masterVolume);
    if (const auto filter = Owner().Get<LowPassFilter>(); filter && filter->IsEnabled()) {
        // Written so that a value which is not a number gives the lower limit: it would stay in the filter for good.
        settings.cutoff = Max(filter->cutoffFrequency, 1.0f);
        settings.resonance = Max(filter->resonanceQ, 1.0f);
    }
    if (const auto filter = Owner().Get<DistortionFilter>(); filter && filter->IsEnabled()) {
        settings.distortion = ClampVolume(filter->distortionLevel);
    }
    return settings;
}

void AudioSource::SendVoices(SoundStage& stage) {
    if (!playback_ && oneShots_.empty()) return;
    // Worked out once for all playings; only looping, the processor and the volume scale differ
    // between them.
    const VoiceSettings settings = CurrentSettings(stage);
    const auto send = [&](Playback& playback, bool isClip) {
        // Starts at the seconds reached so far, which need not be 0 when the voice is made late.
        if (!playback.voice) playback.voice = stage.MakeVoice(*playback.clip, playback.seconds);
        playback.settings = settings;
        playback.settings.loop = isClip && loop;
        playback.settings.processor = isClip ? processor_ : nullptr;
        for (float& gain : playback.settings.gains) gain *= playback.volumeScale;
        stage.Sound(playback.voice, playback.settings);
    };
    if (playback_) send(*playback_, true);
    for (Playback& shot : oneShots_) send(shot, false);
}

void AudioSource::Advance(SoundStage& stage, double seconds) {
    if (IsHeld(stage)) return;
    const auto runsOut = [&](Playback& playback, bool loops) {
        const double length = static_cast<double>(playback.clip->FrameCount()) / playback.clip->SampleRate();
        playback.seconds += seconds * pitch_;
        if (playback.seconds >= 0 && playback.seconds < length) return false;
        if (loops) {
            // Rounding down wraps both ways: in a clip of 2 seconds, 5 becomes 1, and -0.5,
            // reached by playing backwards, becomes 1.5.
            playback.seconds -= std::floor(playback.seconds / length) * length;
            return false;
        }
        playback.settings.processor = nullptr;  // It would fill the silence after the end.
        stage.LetRingOut(std::move(playback.voice), playback.settings);
        return true;
    };
    if (playback_ && runsOut(*playback_, loop)) playback_.reset();
    for (auto shot = oneShots_.begin(); shot != oneShots_.end();) {
        // Erasing returns the next one-shot, so the iterator steps on only past those that are
        // kept.
        shot = runsOut(*shot, false) ? oneShots_.erase(shot) : shot + 1;
    }
}

void AudioSource::StopClip() {
    if (playback_) Silence(*playback_);
    playback_.reset();
    startTime_ = 0;
}

/// Fades the voice out rather than cutting it, which would click.
void AudioSource::Silence(Playback& playback) {
    playback.settings.held = true;
    SoundStage::Instance().LetRingOut(std::move(playback.voice), playback.settings);
}

REGISTER(AudioSource, Component) {
    // These three go through their setters, so registered access keeps the same limits and stops a
    // replaced clip.
    type.CreatedFirst()
        .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Probe("isPlaying", &AudioSource::IsPlaying);
    FIELDS(playOnEnable, loop, spatialBlend, minDistance, maxDistance, ignoreListenerVolume, ignoreListenerPause);
    METHODS(Play, Stop);
}

}  // namespace platform
