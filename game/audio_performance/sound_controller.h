#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace game {

class CarController;

/// The car's engine sound, and the owner of the car's further sound sources.
class SoundController : public Component {
public:
    Ref<CarController> carController;  ///< Whose inputs it follows; the car dynamics set it.

    /// A child "audio" at `position` with a source of `clip`, heard from 10 m on without Doppler. A looping one starts
    /// silent.
    AudioSource& CreateAudioSource(std::shared_ptr<AudioClip> clip, bool loop, bool playImmediately, Vector3 position);
    const std::vector<Ref<AudioSource>>& Sources() const { return sources_; }

private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace game
