/*
 * Builds the car's further sound sources, each on a child object of its own so that it can sit at
 * its own place on the car.
 */
#include "game/audio_performance/sound_controller.h"

#include "game/vehicles/carkit/car_controller.h"

namespace game {
namespace {

constexpr float kFullVolumeDistance = 10;

}  // namespace

AudioSource& SoundController::CreateAudioSource(std::shared_ptr<AudioClip> clip, bool loop, bool playImmediately,
                                                Vector3 position) {
    Object& holder = Object::Create("audio", Owner());
    holder.SetLocalPosition(position);
    AudioSource& source = holder.Add<AudioSource>();
    source.SetClip(std::move(clip));
    source.loop = loop;
    source.minDistance = kFullVolumeDistance;
    // Silent before it plays, so that a loop started at once is not heard until its volume is
    // raised.
    if (loop) source.SetVolume(0);
    sources_.emplace_back(source);
    if (playImmediately) source.Play();
    return source;
}

REGISTER(SoundController, Component) { FIELDS(carController); }

}  // namespace game
