/*
 * Turns the current rpm into a place in an engine recording and plays on from there. OnFirstFrame
 * hands the clip's samples and the grain settings to the stream and starts the source; after that
 * OnPhysicsStep moves the reading place through Seek, and Process reads on from it on the audio
 * thread. The two threads share atomics and what Load fills in before it raises running_. With no
 * Drivetrain on the object, RunOwnEngine supplies the rpm.
 */
#include "game/audio_performance/engine_sound/better_awesome_sound_controller.h"

#include <cmath>

#include "game/vehicles/carkit/drivetrain.h"
#include "platform/input/input.h"

namespace game {
namespace {

constexpr float kVolume = 0.7f;
constexpr float kTopShare = 0.9f;  ///< Of the recording, where the top rpm lies.
constexpr float kLeftGain = 0.8f, kRightGain = 0.5f;

}  // namespace

void GranularStream::Load(std::vector<float> recording, int channels) {
    channels_ = Max(channels, 1);
    samples_ = std::move(recording);
    sampleLength_ = static_cast<int>(samples_.size()) / channels_;
    // Set last, with release order: once Process sees true through its acquire load, the samples,
    // channel count and length above are visible to it. An empty recording leaves it false, so
    // Process never takes a remainder by a zero length.
    running_.store(sampleLength_ > 0, std::memory_order_release);
}

void GranularStream::Seek(float normalizedRpm) {
    if (sampleLength_ == 0 || !std::isfinite(normalizedRpm)) return;
    // With 100000 frames, 0.5 gives frame 45000 and 1 gives 90000; 1.2 would give 108000 and is
    // held at 99999.
    const float frame = std::floor(normalizedRpm * kTopShare * static_cast<float>(sampleLength_));
    position_.store(static_cast<int>(Clamp(frame, 0.0f, static_cast<float>(sampleLength_ - 1))),
                    std::memory_order_relaxed);
}

void GranularStream::Process(std::span<float> buffer, int /*channels*/) noexcept {
    if (!running_.load(std::memory_order_acquire)) return;
    const int speed = playbackSpeed.load(std::memory_order_relaxed);
    const int size = grainSize.load(std::memory_order_relaxed);
    const int step = grainStep.load(std::memory_order_relaxed);
    // Reading on past the end starts the recording over, so every read stays inside it.
    const auto inside = [this](int64_t frame) {
        // A negative speed can take the frame below zero, where % keeps the sign: with 1000
        // frames, -3 stays -3 and then becomes 997.
        const int64_t wrapped = frame % sampleLength_;
        return static_cast<int>(wrapped < 0 ? wrapped + sampleLength_ : wrapped);
    };
    int frame = inside(position_.load(std::memory_order_relaxed));
    // The output is always written as left and right pairs, whatever its channel count.
    for (size_t k = 0; k < buffer.size(); k += 2) {
        const float* source = &samples_[static_cast<size_t>(frame) * channels_];
        buffer[k] = source[0] * kLeftGain;
        if (k + 1 < buffer.size()) buffer[k + 1] = source[channels_ > 1 ? 1 : 0] * kRightGain;

        // The count carries over from one buffer to the next. Reloaded with 10, it lets ten frames
        // move on by speed, and the eleventh moves by step.
        interval_ -= 1;
        int advance = speed;
        if (interval_ < 0) {
            interval_ = static_cast<float>(size);
            advance = step;
        }
        frame = inside(static_cast<int64_t>(frame) + advance);
    }
    position_.store(frame, std::memory_order_relaxed);
}

Ref<Drivetrain> BetterAwesomeSoundController::GetDrivetrain() {
    if (!m_drivetrain) m_drivetrain = Owner().Get<Drivetrain>();
    return m_drivetrain;
}

Ref<AudioSource> BetterAwesomeSoundController::Source() {
    if (!m_source) m_source = Owner().Get<AudioSource>();
    return m_source;
}

void BetterAwesomeSoundController::OnFirstFrame() {
    const Ref<AudioSource> source = Source();
    if (!source || !source->Clip()) return;
    stream_->playbackSpeed = playbackSpeed;
    stream_->grainSize = grainSize;
    stream_->grainStep = grainStep;
    stream_->Load(source->Clip()->ReadSamples(), source->Clip()->ChannelCount());
    source->SetProcessor(stream_);
    source->loop = true;
    source->Play();
    source->SetVolume(kVolume);
}

void BetterAwesomeSoundController::OnPhysicsStep() {
    if (const Ref<AudioSource> source = Source()) source->SetVolume(kVolume * Time::Scale());
    throttle = 0;
    if (const Ref<Drivetrain> drivetrain = GetDrivetrain()) {
        throttle = drivetrain->throttle;
        normalized_rpm = drivetrain->rpm / drivetrain->maxRPM;
    } else {
        throttle = Input::IsHeld(Key::Up) ? 1.0f : 0.0f;
        normalized_rpm = RPM / max_RPM;
    }
    // Seek comes before RunOwnEngine, so without a drivetrain the stream follows the RPM of the
    // step before.
    stream_->Seek(normalized_rpm);
    RunOwnEngine();
}

void BetterAwesomeSoundController::RunOwnEngine() {
    // Without a drivetrain, at full throttle, default values and a Delta of 0.02, the drive adds
    // 550 / 0.4 * 0.02 = 27.5 a step and the braking takes 48 * normalized_rpm, so the rpm settles
    // near 5730.
    float drive = (throttle + 0.1f) * 500;
    if (RPM > max_RPM) {
        throttle = 0;
        // Equals the drive of a closed throttle, 0.1 * 500.
        drive = 50;
    }
    // The engine braking is taken once a step, not by its length.
    engine_velo += drive / engine_inertia * Time::Delta() + normalized_rpm * -60 * engine_braking_ceoff;
    RPM = engine_velo;
}

REGISTER(BetterAwesomeSoundController, Component) {
    FIELDS(max_RPM, engine_inertia, engine_braking_ceoff, playbackSpeed, grainSize, grainStep);
    type.Field("RPM", &BetterAwesomeSoundController::RPM, Use::None)
        .Field("normalized_rpm", &BetterAwesomeSoundController::normalized_rpm, Use::None)
        .Field("throttle", &BetterAwesomeSoundController::throttle, Use::None);
}

}  // namespace game
