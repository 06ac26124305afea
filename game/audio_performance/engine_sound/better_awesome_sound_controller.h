#pragma once

#include <atomic>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace game {

class Drivetrain;

/// Plays a recording of an engine that runs up from 0 rpm at its start to the top rpm at nine tenths of its length, in
/// short grains cut from where the current rpm lies. It writes the audio source's buffers on the audio thread.
class GranularStream final : public SampleProcessor {
public:
    std::atomic<int> playbackSpeed{1};  ///< Recording frames a frame of output, inside a grain.
    std::atomic<int> grainSize{10};     ///< Frames of output from one grain step to the next.
    std::atomic<int> grainStep{1};      ///< Recording frames that a grain step moves on.

    /// Takes a copy of the recording; then the stream runs. Main thread, once.
    void Load(std::vector<float> recording, int channels);
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    int SampleLength() const { return sampleLength_; }
    /// The recording frame that is read next.
    int Position() const { return position_.load(std::memory_order_relaxed); }
    /// Moves the reading to the frame that matches `normalizedRpm`, kept inside the recording.
    void Seek(float normalizedRpm);

    /// Writes the left of each frame at 0.8 and its right at 0.5 to as many channels as the buffer has, on from
    /// `Position`. It allocates nothing and waits for nothing.
    void Process(std::span<float> buffer, int channels) noexcept override;

private:
    std::vector<float> samples_;  ///< Interleaved; written before `running_` is set, and not after.
    int channels_ = 2;
    int sampleLength_ = 0;  ///< Frames.
    std::atomic<int> position_{0};
    float interval_ = 0;  ///< Frames of output to the next grain step; only the audio thread touches it.
    std::atomic<bool> running_{false};
};

/// A vehicle's engine note from one recording, read in grains by rpm (see `GranularStream`). Without a drivetrain it
/// runs a small engine of its own, which the Up key revs.
class BetterAwesomeSoundController : public Component {
public:
    float max_RPM = 10000;  ///< Top of the engine of its own.
    float RPM = 1000;
    float normalized_rpm = 0;
    float engine_inertia = 0.4f;
    float engine_braking_ceoff = 0.8f;
    float engine_velo = 0;
    float throttle = 0;
    int playbackSpeed = 1;
    int grainSize = 10;
    int grainStep = 1;

    Ref<Drivetrain> GetDrivetrain();
    Ref<AudioSource> Source();
    const std::shared_ptr<GranularStream>& Stream() const { return stream_; }

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void RunOwnEngine();

    Ref<Drivetrain> m_drivetrain;
    Ref<AudioSource> m_source;
    std::shared_ptr<GranularStream> stream_ = std::make_shared<GranularStream>();
};

}  // namespace game
