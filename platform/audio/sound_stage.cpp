/*
 * Once a frame, in the late phase, sends the voices of the sources and of the tails to the mixer,
 * mixes the frame's share if capturing, and then moves the sources on. Device and capture both go
 * through `ConnectDevice`, so `mixer_` is set whenever `capturing_` is.
 */
#include "platform/audio/sound_stage.h"

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace platform {
namespace {

constexpr float kTailSeconds = 1;

}  // namespace

std::shared_ptr<Mixer> ConnectSoundDevice() { return SoundStage::Instance().ConnectDevice(); }

SoundStage& SoundStage::Instance() {
    static RunLocal<SoundStage> instance;
    return *instance;
}

SoundStage::SoundStage() { Engine::On(Phase::Late).Subscribe(this, &SoundStage::RunFrame); }

SoundStage::~SoundStage() {
    // An empty list replaces the last one, which a mixer that outlives the stage would otherwise
    // go on mixing.
    if (mixer_) mixer_->Publish();
}

std::shared_ptr<Mixer> SoundStage::ConnectDevice() {
    // `Render` keeps its block and limiter gain unguarded, so a mixer can have only one caller of
    // it: a device or a capture.
    if (mixer_) Fail("the sound of this run already has a listener");
    return mixer_ = std::make_shared<Mixer>();
}

void SoundStage::StartCapture() {
    if (!capturing_) ConnectDevice();
    capturing_ = true;
}

std::vector<float> SoundStage::TakeCapture() { return std::exchange(capture_, {}); }

std::shared_ptr<Voice> SoundStage::MakeVoice(AudioClip& clip, double seconds) const {
    const double frame = seconds * clip.SampleRate();
    return std::make_shared<Voice>(clip.Samples(static_cast<int>(frame), capturing_), frame);
}

void SoundStage::Sound(std::shared_ptr<Voice> voice, const VoiceSettings& settings) {
    mixer_->Add(std::move(voice), settings);
}

void SoundStage::LetRingOut(std::shared_ptr<Voice> voice, const VoiceSettings& settings) {
    if (voice) tails_.push_back({{std::move(voice), settings}, kTailSeconds});
}

void SoundStage::RunFrame() {
    const float seconds = Time::RealDelta();
    if (mixer_) Publish(seconds);
    // Capturing after publishing makes this frame's samples come from this frame's list.
    if (capturing_) Capture(seconds);
    for (const Ref<AudioSource>& source : sources) source->Advance(*this, seconds);
}

void SoundStage::Publish(float seconds) {
    for (const Ref<AudioSource>& source : sources) source->SendVoices(*this);
    // Erasing comes before the countdown: at 0.4 seconds a frame, a tail is sent with 1, 0.6 and
    // 0.2 seconds left, then dropped.
    std::erase_if(tails_, [](const Tail& tail) { return tail.secondsLeft <= 0; });
    for (Tail& tail : tails_) {
        Sound(tail.entry.voice, tail.entry.settings);
        tail.secondsLeft -= seconds;
    }
    mixer_->Publish();
}

void SoundStage::Capture(float seconds) {
    framesOwed_ += static_cast<double>(seconds) * kMixRate;
    const int frames = RoundToInt(framesOwed_);
    // The rounding is carried over, so 800.4 frames owed each time give 800, then 801, and the
    // capture does not drift from the clock.
    framesOwed_ -= frames;
    capture_.resize(capture_.size() + frames * kMixChannels);
    mixer_->Render(std::span(capture_).last(frames * kMixChannels));
}

}  // namespace platform
